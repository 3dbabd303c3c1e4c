#include "calc/mandelbrot/CountMapBuffer.h"

#include <limits>
#include <new>

Allocation CountMapBuffer::allocate(std::size_t cells)
{
    storage_.reset();
    size_ = 0;
    // A byte count beyond size_t is refused here rather than by the
    // new-expression, which would throw for it.
    if (cells > std::numeric_limits<std::size_t>::max() / sizeof(IterationCount)) {
        return Allocation::OutOfMemory;
    }
    storage_.reset(new (std::nothrow) IterationCount[cells]);
    if (!storage_) {
        return Allocation::OutOfMemory;
    }
    size_ = cells;
    return Allocation::Allocated;
}

std::span<IterationCount> CountMapBuffer::cells() const
{
    return {storage_.get(), size_};
}
