// Counts computed ahead of the scan: exact counts, written only into cells
// nobody has computed, on any number of threads; whole blocks where counts
// change and nothing inside a uniform region; the contours followed from
// there; the last round that fills in blocks outside the set; the blocks
// the scan asks for first; abandon ends the work.
#include "calc/mandelbrot/CountsAhead.h"
#include "MandelbrotReference.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace {

template <typename CountFn>
void runChunks(CountsAhead& ahead, const CountFn& count, int threads, std::size_t chunks)
{
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t) {
        workers.emplace_back([&] {
            for (std::size_t i = 0; i < chunks; ++i) {
                ahead.runNextChunk(count);
            }
        });
    }
    for (std::thread& worker : workers) {
        worker.join();
    }
}

template <typename CountFn>
void runEveryChunk(CountsAhead& ahead, const CountFn& count, int threads)
{
    runChunks(ahead, count, threads, ahead.chunkCount());
}

PixelEscapeCount escapeCountsOf(const MandelbrotViewport& v)
{
    return PixelEscapeCount{v.xMin, v.yMin, (v.xMax - v.xMin) / static_cast<long double>(v.width - 1),
                            (v.yMax - v.yMin) / static_cast<long double>(v.height - 1), v.iterations};
}

TEST(CountsAhead, WritesExactCountsOnlyIntoCellsNotComputed)
{
    // Sizes at and around the steps of the grid. Every seventh cell holds a
    // value of the scan's own (a count, or the set's fill of limit + 1),
    // which must stay; every other cell ends not computed or with its
    // exact count ahead; the picture's edge and the coarse grid are all
    // counted.
    const std::pair<std::int32_t, std::int32_t> sizes[] = {{2, 2}, {16, 17}, {33, 31}, {67, 45}, {129, 3}};
    for (const auto& [width, height] : sizes) {
        for (const int threads : {1, 3}) {
            const MandelbrotViewport viewport{-2.5L, 1.5L, -1.5L, 1.5L, 500, width, height};
            const std::string name = std::to_string(width) + "x" + std::to_string(height) + " on " +
                                     std::to_string(threads) + " threads";
            std::vector<IterationCount> cells(static_cast<std::size_t>(width * height), kNotComputed);
            for (std::size_t i = 3; i < cells.size(); i += 7) {
                cells[i] = i % 2 == 0 ? 501 : 7;
            }
            const std::vector<IterationCount> before = cells;
            CountsAhead ahead(viewport, cells);
            runEveryChunk(ahead, escapeCountsOf(viewport), threads);

            const std::vector<IterationCount> truth = referenceCounts(viewport);
            for (std::int32_t y = 0; y < height; ++y) {
                for (std::int32_t x = 0; x < width; ++x) {
                    const auto cell = static_cast<std::size_t>(y * width + x);
                    const std::string where = name + ", pixel " + std::to_string(x) + "," + std::to_string(y);
                    if (before[cell] != kNotComputed) {
                        EXPECT_EQ(cells[cell], before[cell]) << where << " overwritten";
                        continue;
                    }
                    const bool edge = x == 0 || y == 0 || x == width - 1 || y == height - 1;
                    const bool sample = (x % CountsAhead::kCoarseStep == 0 || x == width - 1) &&
                                        (y % CountsAhead::kCoarseStep == 0 || y == height - 1);
                    if (edge || sample) {
                        EXPECT_NE(cells[cell], kNotComputed) << where << " not counted";
                    }
                    if (cells[cell] != kNotComputed) {
                        EXPECT_EQ(cells[cell], kCountedAhead + truth[cell]) << where;
                    }
                }
            }
        }
    }
}

// A field of two counts split by a straight line x = 3y/4 + 21, counted
// through a function that tallies its calls.
struct SplitField {
    std::vector<std::atomic<int>>* calls = nullptr;
    std::int32_t width = 0;

    static IterationCount at(std::int32_t x, std::int32_t y) { return 4 * x < 3 * y + 84 ? 1 : 2; }
    IterationCount operator()(std::int32_t x, std::int32_t y) const
    {
        ++(*calls)[static_cast<std::size_t>(y * width + x)];
        return at(x, y);
    }
};

TEST(CountsAhead, CountsWholeBlocksWhereCountsChangeAndNothingInside)
{
    constexpr std::int32_t width = 96;
    constexpr std::int32_t height = 80;
    const MandelbrotViewport viewport{-2.5L, 1.5L, -1.5L, 1.5L, 9, width, height};
    std::vector<IterationCount> cells(static_cast<std::size_t>(width * height), kNotComputed);
    std::vector<std::atomic<int>> calls(cells.size());
    CountsAhead ahead(viewport, cells);
    // The refinement alone: the last round fills in the blocks.
    runChunks(ahead, SplitField{&calls, width}, 1, ahead.refinementChunkCount());

    auto nearTheLine = [](std::int32_t x, std::int32_t y, std::int32_t reach) {
        for (std::int32_t dy = -reach; dy <= reach; ++dy) {
            for (std::int32_t dx = -reach; dx <= reach; ++dx) {
                if (SplitField::at(x + dx, y + dy) != SplitField::at(x, y)) {
                    return true;
                }
            }
        }
        return false;
    };
    for (std::int32_t y = 0; y < height; ++y) {
        for (std::int32_t x = 0; x < width; ++x) {
            const auto cell = static_cast<std::size_t>(y * width + x);
            const std::string where = "pixel " + std::to_string(x) + "," + std::to_string(y);
            EXPECT_LE(calls[cell], 1) << where << " counted twice";
            const bool edge = x == 0 || y == 0 || x == width - 1 || y == height - 1;
            const bool onGrid = x % CountsAhead::kFinestStep == 0 && y % CountsAhead::kFinestStep == 0;
            // Beside the line: inside a block of the finest step whose
            // corners differ. Far from it, off the picture's edge and the
            // grids: inside a block whose corners agree.
            if (nearTheLine(x, y, 1)) {
                EXPECT_EQ(cells[cell], kCountedAhead + SplitField::at(x, y)) << where << " beside the line";
            } else if (!nearTheLine(x, y, 2 * CountsAhead::kCoarseStep) && !edge && !onGrid) {
                EXPECT_EQ(cells[cell], kNotComputed) << where << " far from the line";
            }
        }
    }
}

TEST(CountsAhead, RequestedBlocksComeFirst)
{
    // A request for pixel (90, 90) near the line: the next chunk counted is
    // the row of blocks around it, 128 pixels of it from the left. Asked
    // again, the line is followed from those blocks down to the picture's
    // edge; asked a third time, the same blocks are filled in; asked a
    // fourth time, all three are taken, and the work goes on in order with
    // the picture's edge from (0, 0).
    constexpr std::int32_t width = 200;
    constexpr std::int32_t height = 100;
    const MandelbrotViewport viewport{-2.5L, 1.5L, -1.5L, 1.5L, 9, width, height};
    std::vector<IterationCount> cells(static_cast<std::size_t>(width * height), kNotComputed);
    std::vector<std::atomic<int>> calls(cells.size());
    CountsAhead ahead(viewport, cells);
    const SplitField field{&calls, width};
    // A pixel with a neighbour, diagonals too, of the other count.
    auto beside = [](std::int32_t x, std::int32_t y) {
        for (std::int32_t dy = -1; dy <= 1; ++dy) {
            for (std::int32_t dx = -1; dx <= 1; ++dx) {
                const std::int32_t nx = x + dx;
                const std::int32_t ny = y + dy;
                if (nx >= 0 && ny >= 0 && nx < width && ny < height && SplitField::at(nx, ny) != SplitField::at(x, y)) {
                    return true;
                }
            }
        }
        return false;
    };
    auto countedCells = [&] {
        std::vector<std::pair<std::int32_t, std::int32_t>> counted;
        for (std::size_t cell = 0; cell < cells.size(); ++cell) {
            if (calls[cell].exchange(0) > 0) {
                counted.push_back({static_cast<std::int32_t>(cell % width), static_cast<std::int32_t>(cell / width)});
            }
        }
        return counted;
    };

    ahead.request(90, 90);
    ahead.runNextChunk(field);
    const auto requested = countedCells();
    EXPECT_GT(requested.size(), 30u);
    for (const auto& [x, y] : requested) {
        EXPECT_TRUE(x <= 8 * CountsAhead::kCoarseStep && y >= 80 && y <= 96) << x << "," << y << " outside the blocks";
    }
    EXPECT_EQ(cells[90 * width + 88], kCountedAhead + SplitField::at(88, 90));

    ahead.request(90, 90);
    ahead.runNextChunk(field);
    const auto followed = countedCells();
    EXPECT_FALSE(followed.empty());
    for (const auto& [x, y] : followed) {
        EXPECT_TRUE(beside(x, y)) << x << "," << y << " away from the line";
    }
    for (std::int32_t y = 0; y < height; ++y) {
        for (std::int32_t x = 0; x < width; ++x) {
            if (beside(x, y)) {
                EXPECT_EQ(cells[static_cast<std::size_t>(y * width + x)], kCountedAhead + SplitField::at(x, y))
                    << x << "," << y << " beside the line not counted";
            }
        }
    }

    ahead.request(90, 90);
    ahead.runNextChunk(field);
    const auto filled = countedCells();
    EXPECT_GT(filled.size(), 300u);
    for (const auto& [x, y] : filled) {
        EXPECT_TRUE(x <= 8 * CountsAhead::kCoarseStep && y >= 80 && y <= 96) << x << "," << y << " outside the blocks";
    }

    // The line has led to the bottom edge; the rest of its first chunk is
    // counted now.
    ahead.request(90, 90);
    ahead.runNextChunk(field);
    const auto next = countedCells();
    EXPECT_GT(next.size(), static_cast<std::size_t>(CountsAhead::kEdgePixelsPerChunk) / 2);
    for (const auto& [x, y] : next) {
        EXPECT_EQ(y, 0) << x << "," << y << " off the bottom edge";
    }
    for (std::int32_t x = 0; x < CountsAhead::kEdgePixelsPerChunk; ++x) {
        EXPECT_NE(cells[static_cast<std::size_t>(x)], kNotComputed) << x << ",0 not counted";
    }
}

// The set (count = limit 9, in cells: 10, the scan's fill) left of column
// `edge`, count 1 right of it but for a band of count 2 on rows 37 and 38,
// which no sample of the coarse grid touches.
struct BandField {
    std::vector<std::atomic<int>>* calls = nullptr;
    std::int32_t width = 0;
    std::int32_t edge = 0;

    IterationCount at(std::int32_t x, std::int32_t y) const
    {
        if (x < edge) {
            return 9;
        }
        return y == 37 || y == 38 ? 2 : 1;
    }
    IterationCount operator()(std::int32_t x, std::int32_t y) const
    {
        ++(*calls)[static_cast<std::size_t>(y * width + x)];
        return at(x, y);
    }
};

TEST(CountsAhead, ContoursAndLastRoundCountTheSetsEdgeAndEverythingOutside)
{
    // Refinement misses the band (the corners of its blocks agree); the
    // contours and the last round count it and every pixel outside the set.
    // Of the set only the block of the finest step the edge runs through is
    // counted (whole, by refinement); a block of the set beside it is left
    // as the set's inside is: nothing off the grids and the picture's edge.
    // Cells the scan holds stay, among them the set's fill at limit + 1 at
    // a grid sample.
    constexpr std::int32_t width = 112;
    constexpr std::int32_t height = 70;
    const MandelbrotViewport viewport{-2.5L, 1.5L, -1.5L, 1.5L, 9, width, height};
    struct Case {
        std::int32_t edge;
        std::int32_t wholeFrom; // counted whole from this column on
    };
    // Edge at 38: the block of columns 36 to 40; the set's block of 32 to
    // 36 beside it is of the finest step too. At 44: columns 40 to 44, and
    // 32 to 40 make a block of twice the step.
    const Case cases[] = {{38, 36}, {44, 40}};
    for (const Case& c : cases) {
        for (const int threads : {1, 3}) {
            std::vector<IterationCount> cells(static_cast<std::size_t>(width * height), kNotComputed);
            cells[16 * width + 16] = 10;
            cells[50 * width + 61] = 1;
            std::vector<std::atomic<int>> calls(cells.size());
            CountsAhead ahead(viewport, cells);
            const BandField field{&calls, width, c.edge};
            if (threads == 1) {
                runChunks(ahead, field, 1, ahead.refinementChunkCount());
                EXPECT_EQ(cells[37 * width + 70], kNotComputed) << "band counted by refinement";
            }
            runChunks(ahead, field, threads, ahead.chunkCount());

            for (std::int32_t y = 0; y < height; ++y) {
                for (std::int32_t x = 0; x < width; ++x) {
                    const auto cell = static_cast<std::size_t>(y * width + x);
                    const std::string where = "edge " + std::to_string(c.edge) + ", " + std::to_string(threads) +
                                              " threads, pixel " + std::to_string(x) + "," + std::to_string(y);
                    // Lanes may both count a pixel two chunks share.
                    if (threads == 1) {
                        EXPECT_LE(calls[cell], 1) << where << " counted twice";
                    }
                    if (cell == 16 * width + 16 || cell == 50 * width + 61) {
                        EXPECT_EQ(calls[cell], 0) << where;
                    } else if (x >= c.wholeFrom) {
                        EXPECT_EQ(cells[cell], kCountedAhead + field.at(x, y)) << where;
                    } else if (x % CountsAhead::kFinestStep != 0 && y % CountsAhead::kFinestStep != 0 &&
                               y != height - 1) {
                        EXPECT_EQ(cells[cell], kNotComputed) << where << " inside the set";
                    }
                }
            }
        }
    }
}

TEST(CountsAhead, AbandonEndsTheWork)
{
    const MandelbrotViewport viewport{-0.8L, -0.7L, 0.05L, 0.15L, 500, 120, 90};
    std::vector<IterationCount> cells(static_cast<std::size_t>(120 * 90), kNotComputed);
    CountsAhead ahead(viewport, cells);
    const PixelEscapeCount counts = escapeCountsOf(viewport);
    // A count function that abandons at its tenth call: the chunk under
    // way stops there, and no chunk runs after.
    int calls = 0;
    auto abandoning = [&](std::int32_t x, std::int32_t y) {
        if (++calls == 10) {
            ahead.abandon();
        }
        return counts(x, y);
    };
    runEveryChunk(ahead, abandoning, 1);
    EXPECT_EQ(calls, 10);
    EXPECT_EQ(std::count_if(cells.begin(), cells.end(), [](IterationCount c) { return c != kNotComputed; }), 10);

    // The lanes stop too: abandoned before the first chunk, they count
    // nothing.
    CountsAhead abandoned(viewport, cells);
    abandoned.abandon();
    runEveryChunk(abandoned, counts, 2);
    EXPECT_EQ(std::count_if(cells.begin(), cells.end(), [](IterationCount c) { return c != kNotComputed; }), 10);
}

} // namespace
