// Working storage of a calculation, taken from the platform's allocator so
// that a shortage of memory shows as the platform reports it: `count`
// zeroed elements of a plain type, freed when the buffer goes.
#pragma once

#include <cstddef>
#include <limits>
#include <span>
#include <type_traits>

#include "platform/dos/DosApi.h"

// Whether a buffer got its storage.
enum class BufferAllocation { Allocated, OutOfMemory };

template <typename T>
class PlatformBuffer {
    static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_default_constructible_v<T>,
                  "zeroed bytes must be a valid T");

public:
    PlatformBuffer() = default;
    ~PlatformBuffer() { release(); }

    PlatformBuffer(const PlatformBuffer&) = delete;
    PlatformBuffer& operator=(const PlatformBuffer&) = delete;

    // Replaces any earlier storage by `count` zeroed elements. After
    // OutOfMemory (also for a byte count beyond size_t) the buffer is empty.
    BufferAllocation allocate(std::size_t count)
    {
        release();
        if (count > std::numeric_limits<std::size_t>::max() / sizeof(T))
            return BufferAllocation::OutOfMemory;
        data_ = static_cast<T*>(platformAlloc(count * sizeof(T)));
        if (!data_)
            return BufferAllocation::OutOfMemory;
        size_ = count;
        return BufferAllocation::Allocated;
    }

    std::span<T> span() const { return {data_, size_}; }
    std::size_t size() const { return size_; }
    T& operator[](std::size_t i) const { return data_[i]; }

private:
    void release()
    {
        platformFree(data_);
        data_ = nullptr;
        size_ = 0;
    }

    T* data_ = nullptr;
    std::size_t size_ = 0;
};
