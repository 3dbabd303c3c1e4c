// Storage for a count map that reports a shortage of memory instead of
// throwing, for callers that allocate it with the standard library. A
// caller may just as well hand the scan memory of its own.
#pragma once

#include "calc/mandelbrot/EscapeCount.h"

#include <cstddef>
#include <memory>
#include <span>

enum class Allocation { Allocated, OutOfMemory };

class CountMapBuffer {
public:
    // Replaces any earlier storage by `cells` uninitialised cells (the scan
    // initialises them). Never throws; after OutOfMemory the buffer is empty.
    Allocation allocate(std::size_t cells);

    std::span<IterationCount> cells() const;

private:
    std::unique_ptr<IterationCount[]> storage_;
    std::size_t size_ = 0;
};
