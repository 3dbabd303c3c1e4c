// The reals of a data table read back exactly as 80-bit long double.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

#include "plot/CsvTable.h"

namespace {

using Limits = std::numeric_limits<long double>;

// Chosen to expose a detour through double: 1e-4000 would become 0, and 12345678901234567890 lies
// above 2^63, so it takes all 64 bits of the mantissa.
const long double values[] = {
    0.1L,
    1.0L / 3.0L,
    3.56994567187094490184L,
    -2.0L / 7.0L,
    1e-4000L,
    Limits::denorm_min(),
    Limits::min(),
    Limits::max(),
    Limits::epsilon(),
    1.0L + Limits::epsilon(),
    0.0L,
    -0.0L,
    4.0L,
    12345678901234567890.0L,
};

TEST(CsvTableTest, RealsReadBackExactly)
{
    for (long double value : values) {
        const std::string text = CsvTable::realText(value);
        char* end = nullptr;
        const long double read = std::strtold(text.c_str(), &end);
        // strtold stops at the first character it cannot use, so the end must be the terminator;
        // otherwise trailing rubbish would go unnoticed.
        EXPECT_EQ(*end, '\0') << text;
        EXPECT_EQ(read, value) << text;
        // 0.0 and -0.0 compare equal, so the sign needs its own check.
        EXPECT_EQ(std::signbit(read), std::signbit(value)) << text;
    }
}

// Values that need every one of the 21 digits: the two neighbours of 0.1.
TEST(CsvTableTest, NeighboursStayApart)
{
    const long double tenth = 0.1L;
    const long double below = std::nextafter(tenth, 0.0L);
    const long double above = std::nextafter(tenth, 1.0L);
    EXPECT_NE(CsvTable::realText(below), CsvTable::realText(tenth));
    EXPECT_NE(CsvTable::realText(above), CsvTable::realText(tenth));
    EXPECT_EQ(std::strtold(CsvTable::realText(below).c_str(), nullptr), below);
    EXPECT_EQ(std::strtold(CsvTable::realText(above).c_str(), nullptr), above);
    EXPECT_EQ(CsvTable::realText(1.0L / 3.0L), "0.333333333333333333342");
}

TEST(CsvTableTest, NonFiniteValuesAsPythonReadsThem)
{
    EXPECT_EQ(CsvTable::realText(Limits::infinity()), "inf");
    EXPECT_EQ(CsvTable::realText(-Limits::infinity()), "-inf");
    // Compared as text, because a NaN read back would not equal itself.
    EXPECT_EQ(CsvTable::realText(Limits::quiet_NaN()), "nan");
}

} // namespace
