// Compares a one-bit picture pel by pel with the set pels of a reference,
// and gathers such references.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <utility>

#include "platform/win/WinTypes.h"

using PelSet = std::set<std::pair<long, long>>;

// Success when every pel of the W x H bitmap is 1 exactly where the
// reference has it; otherwise the first mismatches and their count.
::testing::AssertionResult picturesMatch(HBITMAP bitmap, long width, long height, const PelSet& reference);

// Keeps the pel (X, Y) in PELS when it lies inside a W x H picture.
void keepPel(PelSet& pels, long x, long y, long width, long height);

// A drawing sink of the boundary scan keeping every pel it sets inside a
// W x H picture; colours do not matter to a one-bit reference.
struct PelSetSink {
    PelSet& pels;
    long width;
    long height;
    void setColour(std::int32_t) {}
    void setPel(std::int32_t x, std::int32_t y) { keepPel(pels, x, y, width, height); }
    void horizontalLine(std::int32_t x0, std::int32_t x1, std::int32_t y)
    {
        for (std::int32_t x = x0; x <= x1; ++x)
            keepPel(pels, x, y, width, height);
    }
};
