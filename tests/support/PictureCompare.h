// Compares a one-bit picture pel by pel with the set pels of a reference.
#pragma once

#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "platform/win/WinTypes.h"

using PelSet = std::set<std::pair<long, long>>;

// Success when every pel of the W x H bitmap is 1 exactly where the
// reference has it; otherwise the first mismatches and their count.
::testing::AssertionResult picturesMatch(HBITMAP bitmap, long width, long height, const PelSet& reference);
