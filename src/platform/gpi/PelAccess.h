// Exclusive access to the pels of a bitmap or surface for as long as it
// lives; empty (no pels) when there is nothing to draw on.
#pragma once

#include <mutex>

#include "platform/gpi/PelBuffer.h"

class PelAccess {
public:
    PelAccess() = default;
    PelAccess(std::mutex& mutex, PelBuffer& pels) : lock_(mutex), pels_(&pels) {}

    explicit operator bool() const { return pels_ != nullptr; }
    PelBuffer& operator*() const { return *pels_; }
    PelBuffer* operator->() const { return pels_; }

private:
    std::unique_lock<std::mutex> lock_;
    PelBuffer* pels_ = nullptr;
};
