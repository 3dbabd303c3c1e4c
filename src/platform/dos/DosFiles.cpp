// Files, mapped onto POSIX descriptors. A handle is the descriptor itself;
// only descriptors opened by DosOpen (and the standard output and error
// streams, for writing) are accepted, so a stale handle fails cleanly
// instead of touching a descriptor someone else owns.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <mutex>
#include <unordered_set>

#include "platform/dos/DosApi.h"
#include "platform/base/CallEntry.h"

namespace {

// How often DosOpen retries when the file appears or vanishes between its
// open and its exclusive create.
constexpr int kOpenAttempts = 8;

std::mutex& handlesLock()
{
    static std::mutex* lock = new std::mutex;
    return *lock;
}

// Descriptors opened by DosOpen and not yet closed; guarded by handlesLock().
std::unordered_set<HFILE>& openHandles()
{
    static std::unordered_set<HFILE>* handles = new std::unordered_set<HFILE>;
    return *handles;
}

bool isOpenHandle(HFILE file)
{
    std::lock_guard<std::mutex> guard(handlesLock());
    return openHandles().count(file) != 0;
}

// Platform error for a failed open with errno ERR.
APIRET openError(int err)
{
    switch (err) {
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ETXTBSY:
        return ERROR_ACCESS_DENIED;
    case ENOMEM:
        return ERROR_NOT_ENOUGH_MEMORY;
    default:
        return ERROR_OPEN_FAILED;
    }
}

// open(2) restarted after signals; returns the descriptor or -1 with errno set.
int openRestarting(PCSZ name, int flags)
{
    int fd;
    do {
        fd = ::open(name, flags, 0666);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

// POSIX access flags for an open mode, or -1 when the mode is invalid.
int accessFlags(ULONG openMode)
{
    switch (openMode & 0x7) {
    case OPEN_ACCESS_READONLY:
        return O_RDONLY;
    case OPEN_ACCESS_WRITEONLY:
        return O_WRONLY;
    case OPEN_ACCESS_READWRITE:
        return O_RDWR;
    default:
        return -1;
    }
}

} // namespace

APIRET DosOpen(PCSZ name, HFILE* file, ULONG* action, ULONG initialSize, ULONG attribute,
               ULONG openFlags, ULONG openMode, PVOID reserved)
{
    if (platformCallFails("DosOpen"))
        return ERROR_OPEN_FAILED;
    if (name == nullptr || file == nullptr || action == nullptr)
        return ERROR_INVALID_PARAMETER;

    const ULONG ifExists = openFlags & 0x0F;
    const ULONG ifNew = openFlags & 0xF0;
    const int access = accessFlags(openMode);
    if (ifExists > OPEN_ACTION_REPLACE_IF_EXISTS
        || (ifNew != OPEN_ACTION_FAIL_IF_NEW && ifNew != OPEN_ACTION_CREATE_IF_NEW)
        || (ifExists == OPEN_ACTION_FAIL_IF_EXISTS && ifNew == OPEN_ACTION_FAIL_IF_NEW) || access < 0)
        return ERROR_INVALID_PARAMETER;
    // Replacing a file needs write access.
    if (ifExists == OPEN_ACTION_REPLACE_IF_EXISTS && access == O_RDONLY)
        return ERROR_INVALID_PARAMETER;

    // Open an existing file first; create only with O_EXCL, so a file that
    // must not be overwritten never is, even when it appears meanwhile.
    const int base = access | O_CLOEXEC;
    int fd = -1;
    ULONG result = FILE_EXISTED;
    for (int attempt = 0; attempt < kOpenAttempts && fd < 0; ++attempt) {
        if (ifExists != OPEN_ACTION_FAIL_IF_EXISTS) {
            const bool replace = ifExists == OPEN_ACTION_REPLACE_IF_EXISTS;
            fd = openRestarting(name, base | (replace ? O_TRUNC : 0));
            if (fd >= 0) {
                result = replace ? FILE_TRUNCATED : FILE_EXISTED;
                break;
            }
            const int err = errno;
            if (err != ENOENT || ifNew == OPEN_ACTION_FAIL_IF_NEW)
                return openError(err);
        }
        fd = openRestarting(name, base | O_CREAT | O_EXCL);
        if (fd >= 0) {
            result = FILE_CREATED;
            break;
        }
        const int err = errno;
        if (err != EEXIST || ifExists == OPEN_ACTION_FAIL_IF_EXISTS)
            return openError(err);
    }
    if (fd < 0)
        return ERROR_OPEN_FAILED;

    struct stat info;
    if (fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) {
        ::close(fd);
        return ERROR_ACCESS_DENIED;
    }
    if (result != FILE_EXISTED && initialSize > 0 && access != O_RDONLY
        && ftruncate(fd, static_cast<off_t>(initialSize)) != 0) {
        ::close(fd);
        if (result == FILE_CREATED)
            ::unlink(name);
        return ERROR_WRITE_FAULT;
    }

    {
        std::lock_guard<std::mutex> guard(handlesLock());
        openHandles().insert(static_cast<HFILE>(fd));
    }
    *file = static_cast<HFILE>(fd);
    *action = result;
    return NO_ERROR;
}

APIRET DosWrite(HFILE file, const void* buffer, ULONG count, ULONG* written)
{
    if (platformCallFails("DosWrite")) {
        if (written != nullptr)
            *written = 0;
        return ERROR_WRITE_FAULT;
    }
    if (written == nullptr || (buffer == nullptr && count > 0))
        return ERROR_INVALID_PARAMETER;
    *written = 0;
    if (file != STDOUT_FILENO && file != STDERR_FILENO && !isOpenHandle(file))
        return ERROR_INVALID_HANDLE;

    const char* data = static_cast<const char*>(buffer);
    ULONG done = 0;
    while (done < count) {
        const ssize_t n = ::write(static_cast<int>(file), data + done, count - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            *written = done;
            // EBADF on a handle we opened: it was opened read-only.
            return n < 0 && errno == EBADF ? ERROR_ACCESS_DENIED : ERROR_WRITE_FAULT;
        }
        done += static_cast<ULONG>(n);
    }
    *written = done;
    return NO_ERROR;
}

APIRET DosClose(HFILE file)
{
    if (platformCallFails("DosClose"))
        return ERROR_INVALID_HANDLE;
    {
        std::lock_guard<std::mutex> guard(handlesLock());
        if (openHandles().erase(file) == 0)
            return ERROR_INVALID_HANDLE;
    }
    // The descriptor is released even when close reports an error; an error
    // means data written earlier may not have reached the file.
    return ::close(static_cast<int>(file)) == 0 || errno == EINTR ? NO_ERROR : ERROR_WRITE_FAULT;
}

APIRET DosDelete(PCSZ name)
{
    if (platformCallFails("DosDelete"))
        return ERROR_ACCESS_DENIED;
    if (name == nullptr)
        return ERROR_INVALID_PARAMETER;
    if (::unlink(name) == 0)
        return NO_ERROR;
    return errno == ENOENT || errno == ENOTDIR ? ERROR_FILE_NOT_FOUND : ERROR_ACCESS_DENIED;
}

std::size_t dosOpenFileCount()
{
    std::lock_guard<std::mutex> guard(handlesLock());
    return openHandles().size();
}
