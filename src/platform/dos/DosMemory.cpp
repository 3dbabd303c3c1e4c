// Memory allocation.
#include <cstdlib>
#include <mutex>
#include <new>
#include <unordered_set>

#include "platform/dos/MachineMemory.h"
#include "platform/dos/DosApi.h"
#include "platform/base/CallEntry.h"

namespace {

std::mutex& blocksLock()
{
    static std::mutex* lock = new std::mutex;
    return *lock;
}

// Blocks handed out by DosAllocMem and not yet freed; guarded by blocksLock().
std::unordered_set<void*>& liveBlocks()
{
    static std::unordered_set<void*>* blocks = new std::unordered_set<void*>;
    return *blocks;
}

// Below this a request is not weighed against the machine's memory: reading
// what is available costs more than such an allocation.
constexpr std::size_t WEIGHED_SIZE = std::size_t{1} << 20;

// Zeroed block of SIZE bytes (at least one, so every block is distinct);
// nullptr when the machine cannot give that much without swapping, so a
// large request fails at once instead of thrashing once it is written.
void* allocZeroed(std::size_t size)
{
    if (size >= WEIGHED_SIZE && size > MachineMemory::availableBytes())
        return nullptr;
    return std::calloc(size == 0 ? 1 : size, 1);
}

} // namespace

APIRET DosAllocMem(PVOID* p, ULONG size, ULONG flags)
{
    if (platformCallFails("alloc")) {
        if (p != nullptr)
            *p = nullptr;
        return ERROR_NOT_ENOUGH_MEMORY;
    }
    if (p == nullptr)
        return ERROR_INVALID_PARAMETER;
    *p = nullptr;
    if (size == 0)
        return ERROR_INVALID_PARAMETER;
    void* block = allocZeroed(size);
    if (block == nullptr)
        return ERROR_NOT_ENOUGH_MEMORY;
    try {
        std::lock_guard<std::mutex> guard(blocksLock());
        liveBlocks().insert(block);
    } catch (const std::bad_alloc&) {
        std::free(block);
        return ERROR_NOT_ENOUGH_MEMORY;
    }
    *p = block;
    return NO_ERROR;
}

APIRET DosFreeMem(PVOID p)
{
    if (platformCallFails("DosFreeMem"))
        return ERROR_INVALID_PARAMETER;
    {
        std::lock_guard<std::mutex> guard(blocksLock());
        if (liveBlocks().erase(p) == 0)
            return ERROR_INVALID_PARAMETER;
    }
    std::free(p);
    return NO_ERROR;
}

void* platformAlloc(std::size_t size)
{
    if (platformCallFails("alloc"))
        return nullptr;
    return allocZeroed(size);
}

void platformFree(void* p)
{
    std::free(p);
}
