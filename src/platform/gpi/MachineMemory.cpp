/*
 * Multiplies the system's page count by its page size, treating a non-positive answer to either
 * query as unknown.
 */
#include "platform/gpi/MachineMemory.h"

#include <limits>

#include <unistd.h>

std::uint64_t MachineMemory::physicalBytes()
{
    long pages = sysconf(_SC_PHYS_PAGES);
    long pageSize = sysconf(_SC_PAGE_SIZE);
    if (pages <= 0 || pageSize <= 0)
        return std::numeric_limits<std::uint64_t>::max();
    return static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(pageSize);
}
