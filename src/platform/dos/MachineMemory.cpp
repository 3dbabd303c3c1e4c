/*
 * Answers two questions in bytes: how much physical memory there is, and how much can be had now.
 * Both page counts go through one conversion that turns an unknown value into UNLIMITED, which
 * then has no effect in the minimum that availableBytes() takes. The ceiling bears only on that
 * minimum, not on physicalBytes().
 */
#include "platform/dos/MachineMemory.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>

#include <sys/resource.h>
#include <unistd.h>

namespace {

std::atomic<std::uint64_t> ceilingBytes{MachineMemory::UNLIMITED};

// PAGES of the system's page size in bytes; UNLIMITED when either is unknown.
std::uint64_t pageBytes(long pages)
{
    const long pageSize = sysconf(_SC_PAGE_SIZE);
    // sysconf reports an unknown value as -1; testing before the casts keeps it from becoming a
    // huge unsigned factor.
    if (pages <= 0 || pageSize <= 0)
        return MachineMemory::UNLIMITED;
    return static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(pageSize);
}

} // namespace

std::uint64_t MachineMemory::physicalBytes()
{
    return pageBytes(sysconf(_SC_PHYS_PAGES));
}

std::uint64_t MachineMemory::availableBytes()
{
    return std::min({systemAvailable(), addressSpaceLimit(), ceilingBytes.load()});
}

void MachineMemory::setCeiling(std::uint64_t ceiling)
{
    // Each call replaces the previous ceiling, so a later, higher value raises it again.
    ceilingBytes.store(ceiling);
}

std::uint64_t MachineMemory::systemAvailable()
{
    if (std::FILE* info = std::fopen("/proc/meminfo", "r")) {
        char line[256];
        unsigned long long kilobytes = 0;
        bool found = false;
        while (!found && std::fgets(line, sizeof line, info))
            found = std::sscanf(line, "MemAvailable: %llu kB", &kilobytes) == 1;
        std::fclose(info);
        if (found)
            return static_cast<std::uint64_t>(kilobytes) * 1024;
    }
    return pageBytes(sysconf(_SC_AVPHYS_PAGES));
}

std::uint64_t MachineMemory::addressSpaceLimit()
{
    rlimit limit{};
    if (getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return UNLIMITED;
    return static_cast<std::uint64_t>(limit.rlim_cur);
}
