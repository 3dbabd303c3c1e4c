// vorlix-icons OUTDIR NAME: writes the program's icons into the hicolor
// theme's folders below OUTDIR, as OUTDIR/hicolor/16x16/apps/NAME.png … and
// OUTDIR/hicolor/scalable/apps/NAME.svg.
#include "IconRaster.h"
#include "IconVector.h"

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

constexpr int kSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};

// The theme folder of one size, made if missing.
std::filesystem::path appsFolder(const std::filesystem::path& root, const std::string& size)
{
    const std::filesystem::path folder = root / "hicolor" / size / "apps";
    std::error_code unused; // a folder that cannot be made fails the write that follows
    std::filesystem::create_directories(folder, unused);
    return folder;
}

bool writeAll(const std::filesystem::path& root, const std::string& name)
{
    for (const int size : kSizes) {
        const std::string side = std::to_string(size);
        const std::filesystem::path file = appsFolder(root, side + "x" + side) / (name + ".png");
        if (!IconRaster::write(file.string(), size)) {
            std::fprintf(stderr, "vorlix-icons: cannot write %s\n", file.c_str());
            return false;
        }
    }
    const std::filesystem::path file = appsFolder(root, "scalable") / (name + ".svg");
    if (!IconVector::write(file.string())) {
        std::fprintf(stderr, "vorlix-icons: cannot write %s\n", file.c_str());
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: vorlix-icons OUTDIR NAME\n");
        return 2;
    }
    return writeAll(argv[1], argv[2]) ? 0 : 1;
}
