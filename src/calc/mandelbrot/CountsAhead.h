// Counts computed ahead of the boundary scan by other threads, into the
// scan's own count map. The scan iterates the pixels along the boundaries
// between counts and fills the regions inside, so these are counted where
// boundaries are likely: the picture is sampled on a coarse grid, a block of
// it whose four corners differ is sampled at half the step, and so on down
// to blocks of kFinestStep, which are counted whole. A block whose corners
// agree is taken as the inside of a region and left to the scan.
//
// The work is cut into chunks (a span of the picture's edge, of one grid
// row, or of one row of blocks) taken in turn by any number of threads:
// the edge first, then grid rows a little ahead of the blocks that need
// their corners, from the bottom up as the scan goes. The scan's walks run
// far ahead of that order, so a chunk the scan asks for (where it has just
// had to iterate a pixel itself) is taken before the others.
//
// Refinement leaves the inside of a block whose corners agree to the scan,
// yet such a block may still hold a thin band of another count, which the
// scan then iterates alone. So a last round of chunks, again from the bottom
// up, counts every pixel of the blocks whose corners agree outside the set
// (cheap: few iterations each). A larger block whose corners are all in the
// set is left, as its pixels cost the full limit and the scan fills them;
// one of the finest step is counted, as it lies along the set's edge.
//
// A count is written only into a cell that is still not computed, as
// kCountedAhead + count, in one atomic compare-and-swap; the scan takes it
// from there when it reaches the cell, and nothing it has computed or
// filled is ever overwritten.
#pragma once

#include "calc/mandelbrot/BoundaryScan.h"
#include "calc/mandelbrot/EscapeCount.h"
#include "calc/mandelbrot/EscapeCountLanes.h"
#include "calc/mandelbrot/MandelbrotViewport.h"
#include "calc/mandelbrot/PixelCursor.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <type_traits>
#include <vector>

class CountsAhead {
public:
    // Pixels between neighbouring samples of the coarse grid, the step of
    // the smallest block, and the coarse blocks of one chunk.
    static constexpr std::int32_t kCoarseStep = 16;
    static constexpr std::int32_t kFinestStep = 4;
    static constexpr std::int32_t kBlocksPerChunk = 8;
    // The most pixels one chunk counts.
    static constexpr std::size_t kChunkPixels = (kBlocksPerChunk * kCoarseStep + 1) * (kCoarseStep + 1);
    // Pixels of the picture's edge in one chunk.
    static constexpr std::int32_t kEdgePixelsPerChunk = 128;

    // For the count map of a prepared scan of `viewport`. Throws bad_alloc
    // when the chunks' bookkeeping cannot be had.
    CountsAhead(const MandelbrotViewport& viewport, std::span<IterationCount> countMap);

    // Whether counts of this viewport can wait in the count map.
    static bool fits(const MandelbrotViewport& viewport);

    std::size_t chunkCount() const;
    // The chunks before the last round, which fills in blocks whose corners
    // agree outside the set.
    std::size_t refinementChunkCount() const;

    // Counts the next chunk no thread has taken yet, the latest requested
    // first, with count (any thread-safe count(x, y); the counts of a
    // PixelEscapeCount run on two lanes). Nothing once the chunks are used
    // up or the work is abandoned.
    template <typename CountFn>
    void runNextChunk(const CountFn& count);

    // Asks for the blocks around pixel (x, y) to be counted next, unless
    // some thread has taken them. For one thread at a time.
    void request(std::int32_t x, std::int32_t y);

    // Ends the work: chunks under way stop after the pixels in hand.
    void abandon() { abandoned_.store(true, std::memory_order_relaxed); }
    bool abandoned() const { return abandoned_.load(std::memory_order_relaxed); }

    // A test, safe to call from every thread, that the work is to end: read
    // before every pixel, and when it says so the work is abandoned.
    void watchStop(std::function<bool()> stopShows) { stopShows_ = std::move(stopShows); }
    // Whether the work is abandoned or the watched stop shows (which then
    // abandons it).
    bool ended();

    // Whether every chunk before the last round has been taken in order.
    bool refinementTaken() const { return nextChunk_.load(std::memory_order_relaxed) >= refinementChunkCount(); }

private:
    enum class Kind { Edge, GridRow, BlockRow, FillRow };
    struct Chunk {
        Kind kind = Kind::Edge;
        std::int32_t row = 0;   // grid row, or the row of blocks above it
        std::int32_t first = 0; // first edge pixel, grid column or block
        std::int32_t end = 0;   // one past the last
    };
    // A rectangle of pixels, both edges included.
    struct Block {
        std::int32_t x0 = 0;
        std::int32_t x1 = 0;
        std::int32_t y0 = 0;
        std::int32_t y1 = 0;
    };
    template <typename CountFn>
    class Batch;

    Chunk chunk(std::size_t index) const;
    // Pixel `index` of the way round the picture's edge: the bottom row
    // from the left, the right column upwards, the top row from the right,
    // the left column downwards.
    PixelCursor edgePixel(std::int32_t index) const;
    std::int32_t sampleX(std::int32_t column) const;
    std::int32_t sampleY(std::int32_t row) const;
    Block coarseBlock(std::int32_t row, std::int32_t column) const;
    std::size_t cellOf(std::int32_t x, std::int32_t y) const;
    IterationCount load(std::size_t cell) const;
    // Stores a count into a cell nobody has computed; false when it was.
    bool offer(std::size_t cell, IterationCount count);
    // The count a computed or counted-ahead cell stands for (a region of
    // the set is filled with the limit + 1), or kNotComputed.
    IterationCount countIn(std::size_t cell) const;
    // countIn of the block's four corners.
    std::array<IterationCount, 4> corners(const Block& block) const;
    // Whether the block's four corners are all known and not all equal.
    bool cornersDiffer(const Block& block) const;

    template <typename CountFn>
    void countEdge(const CountFn& count, const Chunk& c);
    template <typename CountFn>
    void countGridRow(const CountFn& count, const Chunk& c);
    template <typename CountFn>
    void countBlockRow(const CountFn& count, const Chunk& c);
    template <typename CountFn>
    void countFillRow(const CountFn& count, const Chunk& c);
    // The pixels of a block row's chunk queued in one pass, so that an
    // edge shared by two blocks is counted once.
    static constexpr std::size_t kChunkWidth = kBlocksPerChunk * kCoarseStep + 1;
    using Queued = std::bitset<kChunkWidth * (kCoarseStep + 1)>;
    // Adds a pixel of the chunk's area unless it is queued already.
    template <typename CountFn>
    void queue(Batch<CountFn>& batch, Queued& queued, const Block& chunkArea, std::int32_t x, std::int32_t y) const;

    // Adds the pixels a block whose corners differ needs at `step`: the
    // samples at half the step, or every pixel of a block of the finest.
    template <typename CountFn>
    void refine(Batch<CountFn>& batch, Queued& queued, const Block& chunkArea, const Block& block,
                std::int32_t step) const;

    // Adds every pixel of a block of `step` whose corners agree outside the
    // set; where they differ, the same for each block of half the step.
    template <typename CountFn>
    void fillIn(Batch<CountFn>& batch, Queued& queued, const Block& chunkArea, const Block& block,
                std::int32_t step) const;
    // The chunk of the last round at the chunk of row of blocks `index`.
    std::size_t fillChunkOf(std::size_t index) const;

    std::int32_t width_;
    std::int32_t height_;
    IterationCount limit_;
    std::span<IterationCount> cells_;
    std::int32_t gridColumns_; // samples in a grid row
    std::int32_t gridRows_;
    std::int32_t spans_; // chunks in one row
    std::int32_t edgePixels_;
    std::int32_t edgeChunks_;
    std::atomic<std::size_t> nextChunk_{0};
    std::atomic<bool> abandoned_{false};
    std::vector<std::atomic<bool>> taken_; // by chunk
    // The latest requests, chunk + 1 each (0: none), newest at
    // requestCount_ − 1; an old request is overwritten by a new one.
    static constexpr std::size_t kRequestSlots = 16;
    std::array<std::atomic<std::size_t>, kRequestSlots> requests_{};
    std::atomic<std::size_t> requestCount_{0};
    std::size_t lastRequest_ = 0; // the requesting thread's own
    std::function<bool()> stopShows_;

    // The newest requested chunk not yet taken, taken now, if any.
    std::optional<std::size_t> takeRequested();
    // The next chunk in order not yet taken, taken now, if any.
    std::optional<std::size_t> takeInOrder();
};

// Calls f(lo), f(lo + step), … below hi, and f(hi).
template <typename F>
void forEachPosition(std::int32_t lo, std::int32_t hi, std::int32_t step, F&& f)
{
    for (std::int32_t p = lo; p < hi; p += step) {
        f(p);
    }
    f(hi);
}

// Pixels still not computed, counted a batch at a time.
template <typename CountFn>
class CountsAhead::Batch {
public:
    Batch(CountsAhead& ahead, const CountFn& count) : ahead_(ahead), count_(count) {}

    void add(std::int32_t x, std::int32_t y)
    {
        const std::size_t cell = ahead_.cellOf(x, y);
        if (ahead_.load(cell) != kNotComputed) {
            return;
        }
        pixels_[size_++] = PixelCursor{x, y, cell};
        if (size_ == pixels_.size()) {
            flush();
        }
    }

    // Counts the pixels added so far.
    void flush()
    {
        std::size_t taken = 0;
        auto next = [&](PixelCursor& pixel) {
            if (taken == size_ || ahead_.ended()) {
                return false;
            }
            pixel = pixels_[taken++];
            return true;
        };
        auto done = [this](const PixelCursor& pixel, IterationCount n) { ahead_.offer(pixel.cell, n); };
        auto keepGoing = [this] { return !ahead_.ended(); };
        if constexpr (std::is_base_of_v<PixelEscapeCount, CountFn>) {
            escapeCountsInLockstep(count_, next, done, keepGoing);
        } else {
            PixelCursor pixel;
            while (next(pixel)) {
                done(pixel, count_(pixel.x, pixel.y));
            }
        }
        size_ = 0;
    }

private:
    CountsAhead& ahead_;
    const CountFn& count_;
    std::array<PixelCursor, 256> pixels_;
    std::size_t size_ = 0;
};

template <typename CountFn>
void CountsAhead::runNextChunk(const CountFn& count)
{
    if (ended()) {
        return;
    }
    std::optional<std::size_t> index = takeRequested();
    if (!index) {
        index = takeInOrder();
    }
    if (!index) {
        return;
    }
    const Chunk c = chunk(*index);
    switch (c.kind) {
    case Kind::Edge:
        countEdge(count, c);
        break;
    case Kind::GridRow:
        countGridRow(count, c);
        break;
    case Kind::BlockRow:
        countBlockRow(count, c);
        break;
    case Kind::FillRow:
        countFillRow(count, c);
        break;
    }
}

template <typename CountFn>
void CountsAhead::countEdge(const CountFn& count, const Chunk& c)
{
    Batch<CountFn> batch(*this, count);
    for (std::int32_t i = c.first; i < c.end; ++i) {
        const PixelCursor pixel = edgePixel(i);
        batch.add(pixel.x, pixel.y);
    }
    batch.flush();
}

template <typename CountFn>
void CountsAhead::countGridRow(const CountFn& count, const Chunk& c)
{
    Batch<CountFn> batch(*this, count);
    for (std::int32_t column = c.first; column < c.end; ++column) {
        batch.add(sampleX(column), sampleY(c.row));
    }
    batch.flush();
}

// Step by step from the coarse blocks down: each pass reads the counts of
// the one before.
template <typename CountFn>
void CountsAhead::countBlockRow(const CountFn& count, const Chunk& c)
{
    const Block area{sampleX(c.first), sampleX(c.end), sampleY(c.row), sampleY(c.row + 1)};
    Batch<CountFn> batch(*this, count);
    Queued queued;
    // Corners a grid row not yet done has left.
    for (std::int32_t column = c.first; column <= c.end; ++column) {
        queue(batch, queued, area, sampleX(column), area.y0);
        queue(batch, queued, area, sampleX(column), area.y1);
    }
    batch.flush();
    for (std::int32_t step = kCoarseStep; step >= kFinestStep && !abandoned(); step /= 2) {
        queued.reset();
        for (std::int32_t column = c.first; column < c.end; ++column) {
            const Block coarse = coarseBlock(c.row, column);
            for (std::int32_t y0 = coarse.y0; y0 < coarse.y1; y0 += step) {
                for (std::int32_t x0 = coarse.x0; x0 < coarse.x1; x0 += step) {
                    const Block block{x0, std::min(x0 + step, coarse.x1), y0, std::min(y0 + step, coarse.y1)};
                    if (cornersDiffer(block)) {
                        refine(batch, queued, area, block, step);
                    }
                }
            }
        }
        batch.flush();
    }
}

template <typename CountFn>
void CountsAhead::countFillRow(const CountFn& count, const Chunk& c)
{
    const Block area{sampleX(c.first), sampleX(c.end), sampleY(c.row), sampleY(c.row + 1)};
    Batch<CountFn> batch(*this, count);
    Queued queued;
    for (std::int32_t column = c.first; column < c.end && !abandoned(); ++column) {
        fillIn(batch, queued, area, coarseBlock(c.row, column), kCoarseStep);
    }
    batch.flush();
}

template <typename CountFn>
void CountsAhead::fillIn(Batch<CountFn>& batch, Queued& queued, const Block& chunkArea, const Block& block,
                         std::int32_t step) const
{
    const std::array<IterationCount, 4> counts = corners(block);
    if (std::find(counts.begin(), counts.end(), kNotComputed) != counts.end()) {
        return;
    }
    if (std::all_of(counts.begin(), counts.end(), [&](IterationCount c) { return c == counts[0]; })) {
        // A block of the set of the finest step lies along the set's edge
        // (its parent's corners differed), where the scan's walk needs the
        // pixels just inside the set.
        if (counts[0] < limit_ || step <= kFinestStep) {
            forEachPosition(block.y0, block.y1, 1, [&](std::int32_t y) {
                forEachPosition(block.x0, block.x1, 1,
                                [&](std::int32_t x) { queue(batch, queued, chunkArea, x, y); });
            });
        }
        return;
    }
    // Corners that differ at the finest step: refinement counted the block.
    if (step <= kFinestStep) {
        return;
    }
    const std::int32_t half = step / 2;
    for (std::int32_t y0 = block.y0; y0 < block.y1; y0 += half) {
        for (std::int32_t x0 = block.x0; x0 < block.x1; x0 += half) {
            fillIn(batch, queued, chunkArea, Block{x0, std::min(x0 + half, block.x1), y0, std::min(y0 + half, block.y1)},
                   half);
        }
    }
}

template <typename CountFn>
void CountsAhead::queue(Batch<CountFn>& batch, Queued& queued, const Block& chunkArea, std::int32_t x,
                        std::int32_t y) const
{
    const auto bit =
        static_cast<std::size_t>(y - chunkArea.y0) * kChunkWidth + static_cast<std::size_t>(x - chunkArea.x0);
    if (!queued.test(bit)) {
        queued.set(bit);
        batch.add(x, y);
    }
}

template <typename CountFn>
void CountsAhead::refine(Batch<CountFn>& batch, Queued& queued, const Block& chunkArea, const Block& block,
                         std::int32_t step) const
{
    const std::int32_t half = step > kFinestStep ? step / 2 : 1;
    forEachPosition(block.y0, block.y1, half, [&](std::int32_t y) {
        forEachPosition(block.x0, block.x1, half, [&](std::int32_t x) { queue(batch, queued, chunkArea, x, y); });
    });
}
