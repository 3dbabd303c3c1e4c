/*
 * Takes the smallest of three independent byte limits. A source with nothing to report returns
 * UNLIMITED, the largest 64-bit value, and so drops out of the minimum. The system figures are
 * read afresh on each call; the ceiling is the only stored state, and it is atomic so one thread
 * can set it while others ask.
 */
#include "platform/dos/AvailableMemory.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>

#include <sys/resource.h>
#include <unistd.h>

namespace {

std::atomic<std::uint64_t> ceilingBytes{AvailableMemory::UNLIMITED};

} // namespace

std::uint64_t AvailableMemory::bytes()
{
    return std::min({systemAvailable(), addressSpaceLimit(), ceilingBytes.load()});
}

void AvailableMemory::setCeiling(std::uint64_t ceiling)
{
    ceilingBytes.store(ceiling);
}

std::uint64_t AvailableMemory::systemAvailable()
{
    if (std::FILE* info = std::fopen("/proc/meminfo", "r")) {
        char line[256];
        unsigned long long kilobytes = 0;
        bool found = false;
        // Reading stops at the first line that yields a number: "MemAvailable: 2048 kB" gives 2048
        // * 1024 = 2097152 bytes.
        while (!found && std::fgets(line, sizeof line, info))
            found = std::sscanf(line, "MemAvailable: %llu kB", &kilobytes) == 1;
        std::fclose(info);
        if (found)
            return static_cast<std::uint64_t>(kilobytes) * 1024;
    }
    long pages = sysconf(_SC_AVPHYS_PAGES);
    long pageSize = sysconf(_SC_PAGE_SIZE);
    if (pages <= 0 || pageSize <= 0)
        return UNLIMITED;
    return static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(pageSize);
}

std::uint64_t AvailableMemory::addressSpaceLimit()
{
    rlimit limit{};
    if (getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return UNLIMITED;
    return static_cast<std::uint64_t>(limit.rlim_cur);
}
