#include "render/OutputFile.h"

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The temporary file a signal removes; empty when none. Written before the
// file exists and cleared after it is gone, read only by the handler.
char pendingPath[4096];

extern "C" void removeAndEnd(int signal)
{
    if (pendingPath[0])
        unlink(pendingPath);
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

// The first character goes last, so the handler never sees half a name.
void setPending(const std::string& path)
{
    if (path.empty() || path.size() >= sizeof pendingPath)
        return;
    pendingPath[0] = '\0';
    std::memcpy(pendingPath + 1, path.c_str() + 1, path.size());
    pendingPath[0] = path[0];
}

void clearPending()
{
    pendingPath[0] = '\0';
}

std::string folderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash == 0 ? 1 : slash);
}

std::string nameOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace

OutputFile::~OutputFile()
{
    discard();
}

void OutputFile::removeOnSignals()
{
    std::signal(SIGINT, removeAndEnd);
    std::signal(SIGTERM, removeAndEnd);
}

OutputState OutputFile::prepare(const std::string& target, Overwrite overwrite)
{
    struct stat info {};
    if (overwrite == Overwrite::Refuse && lstat(target.c_str(), &info) == 0)
        return OutputState::Exists;
    target_ = target;
    std::string pattern = folderOf(target) + "/." + nameOf(target) + ".XXXXXX";
    std::string claimed = pattern;
    const int descriptor = mkstemp(claimed.data());
    if (descriptor < 0) {
        clearPending();
        return OutputState::CannotCreate;
    }
    setPending(claimed);
    close(descriptor);
    // The window's Write creates its file only under a new name.
    unlink(claimed.c_str());
    temporary_ = claimed;
    return OutputState::Ready;
}

std::FILE* OutputFile::open()
{
    if (temporary_.empty())
        return nullptr;
    file_ = std::fopen(temporary_.c_str(), "wbx");
    return file_;
}

bool OutputFile::commit()
{
    bool ok = true;
    if (file_) {
        ok = std::fflush(file_) == 0 && fsync(fileno(file_)) == 0;
        ok = std::fclose(file_) == 0 && ok;
        file_ = nullptr;
    }
    ok = ok && !temporary_.empty() && std::rename(temporary_.c_str(), target_.c_str()) == 0;
    if (!ok) {
        discard();
        return false;
    }
    temporary_.clear();
    clearPending();
    return true;
}

void OutputFile::discard()
{
    if (file_) {
        std::fclose(file_);
        file_ = nullptr;
    }
    if (!temporary_.empty())
        unlink(temporary_.c_str());
    temporary_.clear();
    clearPending();
}
