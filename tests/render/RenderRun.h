// Runs the vorlix-render program of the build as a process of its own, in
// a given folder and without a display, and reads what it left there.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

struct RenderRun {
    int status = -1; // exit status, or 128 + the signal that ended it
    std::string errorOutput; // standard error
    std::string output; // standard output
};

// A folder of its own under the system's temporary folder, removed with it.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

class RenderProcess {
public:
    // Starts vorlix-render with the arguments in `folder`; DISPLAY and the
    // Qt platform are taken away, so nothing could reach a display. With a
    // file size limit, writes beyond it fail as on a full disk.
    RenderProcess(const std::vector<std::string>& arguments, const std::filesystem::path& folder,
                  std::optional<std::uintmax_t> fileSizeLimit = std::nullopt);
    // Another program with the arguments, in the same way.
    RenderProcess(const std::string& program, const std::vector<std::string>& arguments,
                  const std::filesystem::path& folder, std::optional<std::uintmax_t> fileSizeLimit = std::nullopt);
    ~RenderProcess();
    RenderProcess(const RenderProcess&) = delete;
    RenderProcess& operator=(const RenderProcess&) = delete;

    bool started() const { return pid_ > 0; }
    void signal(int number);
    // Waits for the end.
    RenderRun wait();

private:
    ScratchFolder errors_;
    pid_t pid_ = 0;
    bool ended_ = false;
};

// Runs vorlix-render to its end.
RenderRun runRender(const std::vector<std::string>& arguments, const std::filesystem::path& folder);
// Runs another program to its end.
RenderRun runProgram(const std::string& program, const std::vector<std::string>& arguments,
                     const std::filesystem::path& folder);

// The names of the files in a folder, hidden ones included, sorted.
std::vector<std::string> folderFiles(const std::filesystem::path& folder);

std::string readWholeFile(const std::filesystem::path& path);
