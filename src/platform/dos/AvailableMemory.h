// What the machine can give now without swapping: the kernel's estimate of
// available memory, lowered by the process's address-space limit and by a
// ceiling that tests and scenarios may set.
#pragma once

#include <cstdint>

class AvailableMemory {
public:
    // Bytes a new allocation may take at most.
    static std::uint64_t bytes();
    // Lowers what bytes() reports to at most CEILING; UNLIMITED lifts it.
    static void setCeiling(std::uint64_t ceiling);

    static constexpr std::uint64_t UNLIMITED = UINT64_MAX;

private:
    // MemAvailable of /proc/meminfo; free physical pages when it is missing.
    static std::uint64_t systemAvailable();
    // The soft RLIMIT_AS; UNLIMITED when none is set.
    static std::uint64_t addressSpaceLimit();
};
