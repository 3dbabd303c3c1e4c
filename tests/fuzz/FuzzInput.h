// The bytes of one fuzz input, taken from the front: single bytes and the
// ten bytes of an extended real, then the rest as text. A short input
// reads as zeros where it ends.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

class FuzzInput {
public:
    FuzzInput(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    std::uint8_t byte()
    {
        if (pos_ >= size_)
            return 0;
        return data_[pos_++];
    }

    // Any 80-bit pattern, not-a-numbers, infinities and denormals included.
    long double extended()
    {
        unsigned char bytes[sizeof(long double)] = {};
        for (std::size_t i = 0; i < 10; ++i)
            bytes[i] = byte();
        long double x;
        std::memcpy(&x, bytes, sizeof x);
        return x;
    }

    std::string rest()
    {
        std::string text(reinterpret_cast<const char*>(data_) + pos_, size_ - std::min(pos_, size_));
        pos_ = size_;
        return text;
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
};
