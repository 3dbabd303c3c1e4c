// What the machine can give: its physical memory, and what it can give now
// without swapping — the kernel's estimate of available memory, lowered by
// the process's address-space limit and by a ceiling that tests and
// scenarios may set.
#pragma once

#include <cstdint>

class MachineMemory {
public:
    // Bytes of physical memory; UNLIMITED when the system does not tell.
    static std::uint64_t physicalBytes();
    // Bytes a new allocation may take at most.
    static std::uint64_t availableBytes();
    // Lowers what availableBytes() reports to at most CEILING; UNLIMITED
    // lifts it.
    static void setCeiling(std::uint64_t ceiling);

    static constexpr std::uint64_t UNLIMITED = UINT64_MAX;

private:
    // MemAvailable of /proc/meminfo; free physical pages when it is missing.
    static std::uint64_t systemAvailable();
    // The soft RLIMIT_AS; UNLIMITED when none is set.
    static std::uint64_t addressSpaceLimit();
};
