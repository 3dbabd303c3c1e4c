// Which counts each colour mode draws, the colour index of a count, and
// that a colour is selected only when the index changes.
#include "calc/mandelbrot/MandelbrotColours.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A count equal to iterations stands for a point of the set, so each case needs both numbers.
struct DrawCase {
    const char* name;
    ColourMode mode;
    std::int32_t iterations;
    IterationCount count;
    bool drawn;
};

TEST(MandelbrotColours, WhichCountsAreDrawn)
{
    // Black/white goes by the parity of the count, so the set itself is drawn for the limit 500
    // and left blank for 501. In the last case 70000 − 65536 = 4464, which a comparison in 16 bits
    // would mistake for the limit.
    const DrawCase cases[] = {
        {"colour: count 0", ColourMode::Colour, 500, 0, true},
        {"colour: odd count", ColourMode::Colour, 500, 7, true},
        {"colour: the set", ColourMode::Colour, 500, 500, true},
        {"black/white: count 0", ColourMode::BlackWhite, 500, 0, true},
        {"black/white: odd count", ColourMode::BlackWhite, 500, 499, false},
        {"black/white: even limit draws the set", ColourMode::BlackWhite, 500, 500, true},
        {"black/white: odd limit leaves the set blank", ColourMode::BlackWhite, 501, 501, false},
        {"set only: the set", ColourMode::SetOnly, 500, 500, true},
        {"set only: one below the limit", ColourMode::SetOnly, 500, 499, false},
        {"set only: count 0", ColourMode::SetOnly, 500, 0, false},
        {"set only: a limit beyond 16 bits", ColourMode::SetOnly, 70000, 70000, true},
        {"set only: that limit cut to 16 bits is not the set", ColourMode::SetOnly, 70000, 70000 - 65536, false},
    };
    for (const DrawCase& c : cases) {
        EXPECT_EQ(MandelbrotColours(c.mode, c.iterations).draws(c.count), c.drawn) << c.name;
    }
}

TEST(MandelbrotColours, ColourIndexIsCountModSixteen)
{
    const struct {
        IterationCount count;
        std::int32_t index;
    } cases[] = {{0, 0}, {7, 7}, {15, 15}, {16, 0}, {500, 4}, {70001, 1}, {215752192, 0}};
    // For example 500 = 31 × 16 + 4 gives 4, and 70001 = 4375 × 16 + 1 gives 1.
    for (const auto& c : cases) {
        EXPECT_EQ(MandelbrotColours::colourIndexOf(c.count), c.index) << "count " << c.count;
    }
}

// One object takes all the counts in order, because each answer depends on the index selected
// before it. A new object per count would lose that memory.
std::vector<std::int32_t> selections(ColourMode mode, const std::vector<IterationCount>& counts)
{
    MandelbrotColours colours(mode, 500);
    std::vector<std::int32_t> selected;
    for (IterationCount count : counts) {
        selected.push_back(colours.colourToSelect(count));
    }
    return selected;
}

TEST(MandelbrotColours, SelectsAColourOnlyWhenTheIndexChanges)
{
    // 19 and 3 share index 3, 20 and 4 share index 4.
    const std::vector<IterationCount> counts{3, 19, 4, 4, 20, 3, 500};
    // The later 3 is selected again because only the latest index counts, not those used earlier;
    // 500 then gives index 4.
    EXPECT_EQ(selections(ColourMode::Colour, counts),
              (std::vector<std::int32_t>{3, kNoColour, 4, kNoColour, kNoColour, 3, 4}));
    const std::vector<std::int32_t> none(counts.size(), kNoColour);
    // Outside Colour mode even the first count selects nothing.
    EXPECT_EQ(selections(ColourMode::BlackWhite, counts), none);
    EXPECT_EQ(selections(ColourMode::SetOnly, counts), none);
}

} // namespace
