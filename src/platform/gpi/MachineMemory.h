// What the machine can give: its physical memory.
#pragma once

#include <cstdint>

class MachineMemory {
public:
    // Bytes of physical memory; the largest value when the system does not
    // tell.
    static std::uint64_t physicalBytes();
};
