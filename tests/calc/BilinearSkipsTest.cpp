// The skip tables against the linear steps they stand for, composed one by
// one, and the choice of a block for an offset.
#include "calc/mandelbrot/BilinearSkips.h"
#include "calc/mandelbrot/DeepPixelGrid.h"
#include "calc/mandelbrot/ReferenceOrbit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace {

// 100 steps of the orbit of −0.1 + 0.1i, inside the main cardioid: 99
// steps that blocks hold, not a power of two, so that odd last blocks go up
// alone on several levels.
ReferenceOrbit cardioidOrbit()
{
    const DeepViewport view{.xMin = "-0.11",
                            .xMax = "-0.09",
                            .yMin = "0.09",
                            .yMax = "0.11",
                            .iterations = 100,
                            .width = 21,
                            .height = 21};
    const std::optional<DeepPixelGrid> grid = DeepPixelGrid::of(view);
    EXPECT_TRUE(grid);
    return ReferenceOrbit(*grid, 10, 10);
}

constexpr long double kMaxOffset = 1e-20L;

// Every block beginning at m, longest first.
std::vector<Skip> blocksAt(const BilinearSkips& skips, std::size_t m)
{
    std::vector<Skip> blocks;
    skips.tryEach(m, INT64_MAX, [&](const Skip& skip) {
        blocks.push_back(skip);
        return false;
    });
    return blocks;
}

// Each block's A and B are those of its linear steps δ ← 2Z_k·δ + d
// composed one at a time, the longest from step 1 holds all 99 steps, and
// blocks from later starts end at the orbit's last step where they reach
// it.
TEST(BilinearSkipsTest, BlocksComposeTheLinearSteps)
{
    const ReferenceOrbit orbit = cardioidOrbit();
    ASSERT_EQ(orbit.length(), 100u);
    const BilinearSkips skips(orbit, kMaxOffset);
    const std::vector<ReferenceOrbit::Point>& z = orbit.points();
    ASSERT_EQ(blocksAt(skips, 1).front().steps, 99);
    EXPECT_EQ(blocksAt(skips, 97).front().steps, 3) << "the last block from 97 ends at step 99";
    for (std::size_t m = 1; m < 100; m += 8) {
        const std::vector<Skip> blocks = blocksAt(skips, m);
        ASSERT_FALSE(blocks.empty()) << m;
        for (const Skip& block : blocks) {
            ASSERT_LE(m + static_cast<std::size_t>(block.steps), 100u);
            // (A, B) by the steps themselves: A ← 2Z·A, B ← 2Z·B + 1.
            long double ar = 1.0L, ai = 0.0L, br = 0.0L, bi = 0.0L;
            for (std::size_t k = m; k < m + static_cast<std::size_t>(block.steps); ++k) {
                const long double tr = 2.0L * z[k].re;
                const long double ti = 2.0L * z[k].im;
                const long double nar = tr * ar - ti * ai;
                ai = tr * ai + ti * ar;
                ar = nar;
                const long double nbr = tr * br - ti * bi + 1.0L;
                bi = tr * bi + ti * br;
                br = nbr;
            }
            const long double scaleA = std::max(1.0L, std::hypot(ar, ai));
            const long double scaleB = std::max(1.0L, std::hypot(br, bi));
            EXPECT_NEAR(static_cast<double>(block.ar / scaleA), static_cast<double>(ar / scaleA), 1e-15) << m;
            EXPECT_NEAR(static_cast<double>(block.ai / scaleA), static_cast<double>(ai / scaleA), 1e-15) << m;
            EXPECT_NEAR(static_cast<double>(block.br / scaleB), static_cast<double>(br / scaleB), 1e-15) << m;
            EXPECT_NEAR(static_cast<double>(block.bi / scaleB), static_cast<double>(bi / scaleB), 1e-15) << m;
        }
    }
}

// A longer block is never valid for a larger offset than the shorter one
// it begins with, so find takes the longest block whose radius holds the
// offset and that fits in the room, and none for an offset beyond the
// shortest block's radius.
TEST(BilinearSkipsTest, FindTakesTheLongestValidBlock)
{
    const ReferenceOrbit orbit = cardioidOrbit();
    const BilinearSkips skips(orbit, kMaxOffset);
    const std::vector<Skip> blocks = blocksAt(skips, 1);
    ASSERT_GE(blocks.size(), 3u);
    for (std::size_t i = 1; i < blocks.size(); ++i) {
        EXPECT_LE(blocks[i - 1].radius2, blocks[i].radius2) << blocks[i - 1].steps;
        EXPECT_GT(blocks[i].radius2, 0.0L);
    }
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        const Skip* found = skips.find(1, 0.5L * blocks[i].radius2, INT64_MAX);
        ASSERT_NE(found, nullptr);
        EXPECT_GE(found->steps, blocks[i].steps);
        EXPECT_GT(found->radius2, 0.5L * blocks[i].radius2);
    }
    EXPECT_EQ(skips.find(1, 2.0L * blocks.back().radius2, INT64_MAX), nullptr);
    const Skip* roomy = skips.find(1, 0.0L, 20);
    ASSERT_NE(roomy, nullptr);
    EXPECT_EQ(roomy->steps, 16);
    EXPECT_EQ(skips.find(1, 0.0L, 7), nullptr) << "no block is shorter than 8 steps";
    EXPECT_EQ(skips.find(2, 0.0L, INT64_MAX), nullptr) << "blocks begin at 1 + 8k only";
}

} // namespace
