/*
 * Runs a program as a child without a display and gathers its exit status and everything it wrote
 * to its two output streams. Constructing a RenderProcess starts the child with both streams sent
 * to files in a scratch folder of its own; wait() collects its end and then reads those files, and
 * the destructor kills a child that was not waited for. The free run functions do both steps in
 * one call. Scratch folders are made fresh and removed with their object.
 */
#include "render/RenderRun.h"

#include <algorithm>
#include <atomic>
#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace fs = std::filesystem;

namespace {

// The environment without a display.
std::vector<std::string> headlessEnvironment()
{
    std::vector<std::string> kept;
    for (char** entry = environ; *entry; ++entry) {
        const std::string text = *entry;
        // The "=" in each prefix limits the match to exactly these names.
        if (text.rfind("DISPLAY=", 0) == 0 || text.rfind("WAYLAND_DISPLAY=", 0) == 0 ||
            text.rfind("QT_QPA_PLATFORM=", 0) == 0)
            continue;
        kept.push_back(text);
    }
    return kept;
}

// The pointers lead into `texts`, which must stay alive and unchanged until the spawn; the null
// ends the list.
std::vector<char*> pointers(std::vector<std::string>& texts)
{
    std::vector<char*> list;
    for (std::string& text : texts)
        list.push_back(text.data());
    list.push_back(nullptr);
    return list;
}

} // namespace

ScratchFolder::ScratchFolder()
{
    static std::atomic<int> serial{0};
    // The process id keeps parallel test programs apart, the serial number the folders within one;
    // a leftover from an earlier process with the same id is cleared first.
    path_ =
        fs::temp_directory_path() / ("vorlix-render-test-" + std::to_string(getpid()) + "-" + std::to_string(serial++));
    fs::remove_all(path_);
    fs::create_directories(path_);
}

ScratchFolder::~ScratchFolder()
{
    std::error_code ignored;
    // A folder whose write permission a test took away could not be emptied. The error_code forms
    // keep the destructor from throwing.
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(path_, ignored);
}

RenderProcess::RenderProcess(const std::vector<std::string>& arguments, const fs::path& folder,
                             std::optional<std::uintmax_t> fileSizeLimit)
    : RenderProcess(VORLIX_RENDER_PROGRAM, arguments, folder, fileSizeLimit)
{
}

RenderProcess::RenderProcess(const std::string& program, const std::vector<std::string>& arguments,
                             const fs::path& folder, std::optional<std::uintmax_t> fileSizeLimit)
{
    std::vector<std::string> argv{program};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    std::vector<std::string> env = headlessEnvironment();
    // Files instead of pipes: the child cannot block on a full pipe while nobody reads.
    const fs::path errors = errors_.path() / "stderr";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const fs::path output = errors_.path() / "stdout";
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    std::vector<char*> args = pointers(argv);
    std::vector<char*> envp = pointers(env);
    // The child inherits the limit and the ignored SIGXFSZ, so a write
    // beyond the limit fails with EFBIG instead of ending the program.
    rlimit kept{};
    getrlimit(RLIMIT_FSIZE, &kept);
    if (fileSizeLimit) {
        std::signal(SIGXFSZ, SIG_IGN);
        // Only the soft limit is lowered, so the old one can be put back after the spawn.
        const rlimit limited{static_cast<rlim_t>(*fileSizeLimit), kept.rlim_max};
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    // posix_spawn returns the error itself, and pid_ is unspecified after a failure, hence the
    // reset to 0.
    if (posix_spawn(&pid_, args[0], &actions, nullptr, args.data(), envp.data()) != 0)
        pid_ = 0;
    if (fileSizeLimit)
        setrlimit(RLIMIT_FSIZE, &kept);
    posix_spawn_file_actions_destroy(&actions);
}

RenderProcess::~RenderProcess()
{
    if (started() && !ended_) {
        kill(pid_, SIGKILL);
        // Reaps the killed child, which would otherwise stay a zombie.
        wait();
    }
}

void RenderProcess::signal(int number)
{
    // A process id of 0 would signal the whole process group, and the id of a reaped child may
    // already belong to another process.
    if (started() && !ended_)
        kill(pid_, number);
}

RenderRun RenderProcess::wait()
{
    RenderRun run;
    if (!started())
        return run;
    int wstatus = 0;
    waitpid(pid_, &wstatus, 0);
    ended_ = true;
    // An end by signal is told as a shell does: SIGKILL, 9, gives 137.
    run.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus);
    run.errorOutput = readWholeFile(errors_.path() / "stderr");
    run.output = readWholeFile(errors_.path() / "stdout");
    return run;
}

RenderRun runRender(const std::vector<std::string>& arguments, const fs::path& folder)
{
    RenderProcess process(arguments, folder);
    return process.wait();
}

RenderRun runProgram(const std::string& program, const std::vector<std::string>& arguments, const fs::path& folder)
{
    RenderProcess process(program, arguments, folder);
    return process.wait();
}

std::vector<std::string> folderFiles(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    // Directory iteration has no fixed order; sorting lets callers compare whole lists.
    std::sort(names.begin(), names.end());
    return names;
}

std::string readWholeFile(const fs::path& path)
{
    // Binary mode keeps each byte as stored; a file that cannot be opened gives an empty string.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}
