// Perturbation counts of deep views against the brute force of
// DeepBruteForce, which iterates every pixel at the view's precision with
// MPFR directly.
#include "DeepBruteForce.h"

#include "calc/mandelbrot/PerturbationCount.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>

namespace {

constexpr std::int32_t kBruteForceThreads = 4;

std::vector<IterationCount> perturbationCounts(const PerturbationCount& counts, const DeepViewport& view)
{
    std::vector<IterationCount> all;
    for (std::int32_t y = 0; y < view.height; ++y) {
        for (std::int32_t x = 0; x < view.width; ++x) {
            all.push_back(counts(x, y));
        }
    }
    return all;
}

// A nucleus of period 35 near i, its island about 1e-25 wide, and i itself,
// a point whose orbit settles on the cycle −1 + i, −i.
constexpr const char* kNucleus35Re = "-1.0175834102207221814784526335741056081215813316363345982e-13";
constexpr const char* kNucleus35Im = "0.999999999999796070581975553846954427088557894781083248357739";

// An island of period 136 near i, about 8e-102 across.
constexpr const char* kIsland136Re =
    "2.9841184986255038552524472823895706675992676009742217549367166162283384911134700393863164283865074e-52";
constexpr const char* kIsland136Im =
    "1.0000000000000000000000000000000000000000000000000031050019921633182186526413042824682128736874770754672958";

const DeepCase kDeepCases[] = {
    {"Width1e25", kNucleus35Re, kNucleus35Im, "1e-25", 0.013, 32, 20000},
    {"Width1e60", "0", "1", "1e-60", 0.21, 32, 2000},
    {"Width1e300", "0", "1", "1e-300", 0.21, 24, 5000},
    {"Width1e4960", "0", "1", "1e-4960", 0.21, 12, 20000},
};

class PerturbationCountTest : public testing::TestWithParam<DeepCase> {};

TEST_P(PerturbationCountTest, AgreesWithTheBruteForce)
{
    const DeepCase& c = GetParam();
    const DeepViewport view = viewOf(c);
    ASSERT_TRUE(needsDeepCounting(view));
    const std::vector<IterationCount> brute = bruteForceCounts(view, bruteForcePrecision(c.width), kBruteForceThreads);
    for (Skipping skipping : {Skipping::Off, Skipping::On}) {
        const std::optional<PerturbationCount> counts = PerturbationCount::of(view, skipping);
        ASSERT_TRUE(counts);
        const std::vector<IterationCount> deep = perturbationCounts(*counts, view);
        const CountAgreement agreement = compareCounts(deep, brute, view.iterations);
        EXPECT_GE(agreement.sameCount, 0.99);
        EXPECT_GE(agreement.sameInside, 0.999);
    }
}

// Deep inside an island of period 136, 8e-102 across, with 100000
// iterations: too long for the brute force, so the skips are held against
// the full offset iteration. Pixels of the island run to the limit, many
// times round the reference's orbit.
TEST(PerturbationSkipTest, SkipsAgreeWithTheFullIteration)
{
    const DeepCase island{"Island", kIsland136Re, kIsland136Im, "2e-101", 0.0, 48, 100000};
    const DeepViewport view = viewOf(island);
    const std::optional<PerturbationCount> full = PerturbationCount::of(view, Skipping::Off);
    const std::optional<PerturbationCount> skipped = PerturbationCount::of(view, Skipping::On);
    ASSERT_TRUE(full && skipped);
    // The island's nucleus is the reference, its orbit one period long.
    EXPECT_EQ(skipped->reference().end(), OrbitEnd::Period);
    EXPECT_EQ(skipped->reference().length(), 136u);
    const std::vector<IterationCount> fullCounts = perturbationCounts(*full, view);
    const CountAgreement agreement = compareCounts(perturbationCounts(*skipped, view), fullCounts, view.iterations);
    EXPECT_GE(agreement.sameCount, 0.99);
    EXPECT_GE(agreement.sameInside, 0.999);
    // The view holds the island and its surroundings.
    const auto inside = std::count(fullCounts.begin(), fullCounts.end(), static_cast<IterationCount>(view.iterations));
    EXPECT_GT(inside, 0);
    EXPECT_LT(inside, static_cast<std::ptrdiff_t>(fullCounts.size()));
}

// The island's pixels with the highest limit: those inside come back, bit
// for bit, to an offset they had at the reference's start and so end at
// once with the limit, where each would take 1.6 million rounds of the
// reference; those outside escape with the counts they have with a limit of
// 100000.
TEST(PerturbationSkipTest, PixelsInsideAnIslandEndAtTheirCycle)
{
    constexpr std::int32_t kHighest = 215752192;
    constexpr std::int32_t kLower = 100000;
    const DeepCase island{"Island", kIsland136Re, kIsland136Im, "2e-101", 0.0, 16, kLower};
    DeepCase highest = island;
    highest.iterations = kHighest;
    const DeepViewport lowerView = viewOf(island);
    const DeepViewport highestView = viewOf(highest);
    const std::optional<PerturbationCount> lower = PerturbationCount::of(lowerView);
    const std::optional<PerturbationCount> counts = PerturbationCount::of(highestView);
    ASSERT_TRUE(lower && counts);
    ASSERT_EQ(counts->reference().end(), OrbitEnd::Period);
    const std::vector<IterationCount> lowerCounts = perturbationCounts(*lower, lowerView);
    const std::vector<IterationCount> highestCounts = perturbationCounts(*counts, highestView);
    std::size_t inside = 0;
    for (std::size_t i = 0; i < lowerCounts.size(); ++i) {
        if (lowerCounts[i] < static_cast<IterationCount>(kLower)) {
            EXPECT_EQ(highestCounts[i], lowerCounts[i]) << i;
        } else {
            EXPECT_EQ(highestCounts[i], static_cast<IterationCount>(kHighest)) << i;
            ++inside;
        }
    }
    EXPECT_GT(inside, 0u);
}

// One counting object serves several threads at once: the same counts as
// on one thread.
TEST(PerturbationThreadsTest, ThreadsShareOneCounting)
{
    const DeepViewport view = viewOf(DeepCase{"Island", kIsland136Re, kIsland136Im, "2e-101", 0.0, 32, 20000});
    const std::optional<PerturbationCount> counts = PerturbationCount::of(view);
    ASSERT_TRUE(counts);
    const std::vector<IterationCount> alone = perturbationCounts(*counts, view);
    std::vector<IterationCount> shared(alone.size());
    std::vector<std::thread> threads;
    for (std::int32_t t = 0; t < 4; ++t) {
        threads.emplace_back([&, t] {
            for (std::int32_t y = t; y < view.height; y += 4) {
                for (std::int32_t x = 0; x < view.width; ++x) {
                    shared[static_cast<std::size_t>(y * view.width + x)] = (*counts)(x, y);
                }
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(shared, alone);
}

// A deep view inside the main cardioid, whose centre's orbit settles on a
// fixed point and meets no nucleus: its reference runs to the limit, far
// too long to wait for. A stop that shows at its Nth ask ends the counting
// at that ask, whichever part of the reference's computation it falls in.
TEST(PerturbationStopTest, AStopEndsTheReferencePromptly)
{
    const DeepViewport view = viewOf(DeepCase{"Cardioid", "-0.1", "0.1", "1e-30", 0.0, 16, 215752192});
    ASSERT_TRUE(needsDeepCounting(view));
    for (const std::int32_t stopAt : {1, 3, 40}) {
        std::int32_t asks = 0;
        std::int32_t asksAfterTheStop = 0;
        const std::optional<PerturbationCount> counts = PerturbationCount::of(view, Skipping::On, [&] {
            ++asks;
            asksAfterTheStop += asks > stopAt ? 1 : 0;
            return asks >= stopAt;
        });
        EXPECT_FALSE(counts) << stopAt;
        EXPECT_GE(asks, stopAt);
        EXPECT_LE(asksAfterTheStop, 1) << stopAt;
    }
}

INSTANTIATE_TEST_SUITE_P(Views, PerturbationCountTest, testing::ValuesIn(kDeepCases),
                         [](const testing::TestParamInfo<DeepCase>& info) { return std::string(info.param.name); });

} // namespace
