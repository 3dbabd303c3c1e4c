// Reads and writes one pel of a row stored packed in a format of BITS bits
// a pel: 4- and 8-bit pels with the leftmost pel in the most significant
// bits (1-bit pels are stored in bands, see PelBuffer), 24-bit pels as blue, green, red bytes, 32-bit pels as
// blue, green, red and a zero byte. Raw values are bits, palette indexes or
// 0xRRGGBB.
#pragma once

#include <bit>
#include <cstddef>
#include <cstring>

#include "platform/base/BaseTypes.h"

template <int BITS>
struct PackedPel {
    static_assert(BITS == 4 || BITS == 8 || BITS == 24 || BITS == 32);
    static_assert(std::endian::native == std::endian::little, "32-bit pels are read as words");

    static constexpr int bits = BITS;
    static constexpr ULONG mask = BITS <= 8 ? (1u << BITS) - 1 : 0xFFFFFF;

    static ULONG get(const BYTE* row, LONG x)
    {
        if constexpr (BITS == 8) {
            return row[x];
        } else if constexpr (BITS < 8) {
            std::size_t bit = static_cast<std::size_t>(x) * BITS;
            return (row[bit / 8] >> shiftOf(bit)) & mask;
        } else if constexpr (BITS == 24) {
            const BYTE* pel = row + static_cast<std::size_t>(x) * 3;
            return ULONG{pel[2]} << 16 | ULONG{pel[1]} << 8 | pel[0];
        } else {
            ULONG word;
            std::memcpy(&word, row + static_cast<std::size_t>(x) * 4, sizeof word);
            return word & mask;
        }
    }

    static void put(BYTE* row, LONG x, ULONG raw)
    {
        if constexpr (BITS == 8) {
            row[x] = static_cast<BYTE>(raw);
        } else if constexpr (BITS < 8) {
            std::size_t bit = static_cast<std::size_t>(x) * BITS;
            unsigned shift = shiftOf(bit);
            BYTE& byte = row[bit / 8];
            byte = static_cast<BYTE>((byte & ~(mask << shift)) | (raw & mask) << shift);
        } else if constexpr (BITS == 24) {
            BYTE* pel = row + static_cast<std::size_t>(x) * 3;
            pel[0] = static_cast<BYTE>(raw);
            pel[1] = static_cast<BYTE>(raw >> 8);
            pel[2] = static_cast<BYTE>(raw >> 16);
        } else {
            ULONG word = raw & mask;
            std::memcpy(row + static_cast<std::size_t>(x) * 4, &word, sizeof word);
        }
    }

private:
    static unsigned shiftOf(std::size_t bit) { return static_cast<unsigned>(8 - BITS - bit % 8); }
};
