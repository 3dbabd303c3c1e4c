#include "render/OutputFile.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The temporary files a signal removes, one slot for each output in hand;
// an empty slot is free. A name is written before its file exists and
// cleared after it is gone, and read only by the handler.
constexpr int kPendingSlots = 4;
char pendingPaths[kPendingSlots][4096];
bool slotTaken[kPendingSlots];

// The line the handler writes to standard error, empty when none.
char signalLine[512];

extern "C" void removeAndEnd(int signal)
{
    for (const char* path : pendingPaths) {
        if (path[0])
            unlink(path);
    }
    if (signalLine[0]) {
        const ssize_t written = write(STDERR_FILENO, signalLine, std::strlen(signalLine));
        static_cast<void>(written);
    }
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

// A free slot, -1 when every one is taken.
int takeSlot()
{
    for (int slot = 0; slot < kPendingSlots; ++slot) {
        if (!slotTaken[slot]) {
            slotTaken[slot] = true;
            return slot;
        }
    }
    return -1;
}

// The first character goes last, so the handler never sees half a name.
void setPending(int slot, const std::string& path)
{
    if (slot < 0 || path.empty() || path.size() >= sizeof pendingPaths[slot])
        return;
    char* pending = pendingPaths[slot];
    pending[0] = '\0';
    std::memcpy(pending + 1, path.c_str() + 1, path.size());
    pending[0] = path[0];
}

void clearPending(int slot)
{
    if (slot >= 0)
        pendingPaths[slot][0] = '\0';
}

// Renames without replacing an existing target; a file system that cannot
// refuse in the rename itself gets a check just before a plain rename.
int renameKeepingTarget(const std::string& from, const std::string& to)
{
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS)
        return -1;
    struct stat info {};
    if (lstat(to.c_str(), &info) == 0) {
        errno = EEXIST;
        return -1;
    }
    return std::rename(from.c_str(), to.c_str());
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

// Creates a file of a fresh name starting with prefix and returns the name;
// empty when none can be created. The name is pending for the signal handler
// before the file exists, so a signal at any moment removes what was made.
std::string claimTemporary(const std::string& prefix, int slot)
{
    const std::string unique = prefix + std::to_string(getpid()) + ".";
    for (unsigned attempt = 0; attempt < 1000; ++attempt) {
        const std::string name = unique + std::to_string(attempt);
        setPending(slot, name);
        const int descriptor = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (descriptor >= 0) {
            close(descriptor);
            return name;
        }
        clearPending(slot);
        if (errno != EEXIST)
            break;
    }
    return {};
}

} // namespace

OutputFile::~OutputFile()
{
    discard();
    if (slot_ >= 0)
        slotTaken[slot_] = false;
}

void OutputFile::removeOnSignals()
{
    std::signal(SIGINT, removeAndEnd);
    std::signal(SIGTERM, removeAndEnd);
}

void OutputFile::sayOnSignals(const std::string& line)
{
    signalLine[0] = '\0';
    if (line.size() + 2 > sizeof signalLine)
        return;
    std::memcpy(signalLine + 1, line.c_str() + 1, line.size());
    signalLine[line.size()] = '\n';
    signalLine[line.size() + 1] = '\0';
    signalLine[0] = line.empty() ? '\0' : line[0];
}

void OutputFile::removePending()
{
    for (int slot = 0; slot < kPendingSlots; ++slot) {
        if (pendingPaths[slot][0])
            unlink(pendingPaths[slot]);
        clearPending(slot);
    }
}

OutputState OutputFile::prepare(const std::string& target, Overwrite overwrite)
{
    struct stat info {};
    if (overwrite == Overwrite::Refuse && lstat(target.c_str(), &info) == 0)
        return OutputState::Exists;
    target_ = target;
    overwrite_ = overwrite;
    if (slot_ < 0)
        slot_ = takeSlot();
    const std::string claimed = claimTemporary(folderOf(target) + "/." + nameOf(target) + ".", slot_);
    if (claimed.empty())
        return OutputState::CannotCreate;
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

CommitResult OutputFile::commit()
{
    bool ok = true;
    if (file_) {
        ok = std::fflush(file_) == 0 && fsync(fileno(file_)) == 0;
        ok = std::fclose(file_) == 0 && ok;
        file_ = nullptr;
    }
    if (ok && !temporary_.empty()) {
        const int renamed = overwrite_ == Overwrite::Allow ? std::rename(temporary_.c_str(), target_.c_str())
                                                           : renameKeepingTarget(temporary_, target_);
        if (renamed == 0) {
            temporary_.clear();
            clearPending(slot_);
            return CommitResult::Written;
        }
        if (errno == EEXIST) {
            discard();
            return CommitResult::Exists;
        }
    }
    discard();
    return CommitResult::Failed;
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
    clearPending(slot_);
}
