// The boundary scan that computes a Mandelbrot picture. It runs over the
// picture row by row from the bottom, each row from the left; at a pixel not
// yet computed it walks around the region of equal iteration count that
// begins there and then fills the region's interior runs without iterating
// them. The count map is both the result and the cache, so no pixel is
// iterated twice; other threads may put counts into it ahead of the scan
// (ScanWithCountsAhead), which it then takes instead of iterating. No
// window system: the drawing is reported to a sink in drawing order, and
// the caller supplies the stop test and takes the progress.
#pragma once

#include "calc/mandelbrot/EscapeCount.h"
#include "calc/mandelbrot/MandelbrotColours.h"
#include "calc/mandelbrot/MandelbrotViewport.h"
#include "calc/mandelbrot/PixelCursor.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <type_traits>
#include <vector>

// Marks a cell not computed yet. Above every count and every fill value.
constexpr IterationCount kNotComputed = 0xFFFFFFFFu;

// A count computed ahead by another thread (see CountsAhead) waits in its
// cell as kCountedAhead + count until the scan reaches the cell, which until
// then counts as not computed. Every count and fill value lies below, which
// holds for iteration limits up to kMaxIterationsAhead.
constexpr IterationCount kCountedAhead = 0x80000000u;
constexpr std::int32_t kMaxIterationsAhead = 0x7FFFFFFE;
static_assert(static_cast<IterationCount>(kMaxIterationsAhead) + 1 < kCountedAhead, "a fill value reads as computed");
static_assert(kCountedAhead + static_cast<IterationCount>(kMaxIterationsAhead) < kNotComputed,
              "a count ahead reads as not computed");

// The first row on which the scan reports progress.
constexpr std::int32_t kProgressStartRow = 20;

// Receives the drawing in picture coordinates ((0, 0) bottom left): the
// colour index to select (colour mode only, and only when it changes), one
// pixel, and a horizontal line in row y from x0 through x1, both drawn.
template <typename S>
concept MandelbrotSink = requires(S& sink, std::int32_t v) {
    sink.setColour(v);
    sink.setPel(v, v);
    sink.horizontalLine(v, v, v);
};

enum class ScanStart { Ready, InvalidViewport, WrongCountMapSize };
enum class ScanResult { Completed, Stopped, NotPrepared };

// Directions of a boundary step. The numbers take part in the turns:
// (d − 1) AND 3 turns right, (d + 1) AND 3 left.
namespace scan_direction {
constexpr std::int32_t None = -1; // the last step found no way
constexpr std::int32_t Down = 0;  // y − 1
constexpr std::int32_t Right = 1; // x + 1
constexpr std::int32_t Up = 2;    // y + 1
constexpr std::int32_t Left = 3;  // x − 1
} // namespace scan_direction

class BoundaryScan {
public:
    BoundaryScan(const MandelbrotViewport& viewport, ColourMode mode);

    // Cells of the count map: width × height, row 0 first.
    static std::size_t countMapCells(const MandelbrotViewport& viewport);

    // Takes the caller's count map (countMapCells cells, left to the caller
    // until it frees it), marks every cell not computed, computes the pixel
    // steps and puts the scan on pixel (0, 0). The scan runs only after Ready.
    ScanStart prepare(std::span<IterationCount> countMap);

    // The Mandelbrot picture: every pixel's count is its escapeCount.
    // stopRequested() is tested at every advance of the scan position and
    // before every step of a boundary walk; progress(percent) is called for
    // each new percentage from row kProgressStartRow on.
    template <MandelbrotSink Sink, typename StopFn, typename ProgressFn>
    ScanResult scanPicture(Sink& sink, StopFn&& stopRequested, ProgressFn&& progress)
    {
        return scanPictureWith(escapeCounts(), sink, stopRequested, progress);
    }

    // The same scan over any field of counts: count(x, y) gives the count of
    // a pixel, below kNotComputed; a region whose count is not below the
    // iteration limit is filled with the limit + 1.
    template <typename CountFn, MandelbrotSink Sink, typename StopFn, typename ProgressFn>
    ScanResult scanPictureWith(CountFn&& count, Sink& sink, StopFn&& stopRequested, ProgressFn&& progress);

    // The counting function of the Mandelbrot picture (after prepare).
    PixelEscapeCount escapeCounts() const;

    long double dx() const { return dx_; }
    long double dy() const { return dy_; }
    const MandelbrotViewport& viewport() const { return viewport_; }
    // The count map given to prepare.
    std::span<IterationCount> countMap() const { return cells_; }

    // After a scan that did not complete: clears the counts computed ahead
    // that it never reached, so the map holds what the scan itself computed.
    void forgetCountsAhead();

    // Whether a walk step in `direction` after one in `previousDirection`
    // records the cursor before the step as the start of a run to fill:
    // ((−direction) AND 3) + previousDirection ≤ 1.
    static bool recordsRunStart(std::int32_t direction, std::int32_t previousDirection);

private:
    template <typename CountFn, typename Sink>
    struct Calls {
        CountFn& count;
        Sink& sink;
    };

    // The map and the picture's size, copied into a local of the scan so
    // that the compiler keeps them in registers across the stores into the
    // map (a store of a count could otherwise alias any member).
    struct Grid {
        IterationCount* cells;
        std::int32_t width;
        std::int32_t height;
    };

    // The boundary walk under way, a local of traceRegion for the same
    // reason.
    struct Tracer {
        PixelCursor cursor;
        IterationCount value = 0; // the count of the pixel the walk began at
        std::int32_t direction = scan_direction::Right;
        std::int32_t previousDirection = scan_direction::Right;
        PixelCursor previousCursor;
    };

    Grid grid() const { return Grid{cells_.data(), viewport_.width, viewport_.height}; }

    // The count of a pixel: from the map when computed (nothing drawn),
    // otherwise counted (or taken as computed ahead), drawn and stored.
    template <typename C>
    [[gnu::always_inline]] inline IterationCount computeCell(C& calls, const Grid& grid, const PixelCursor& cursor);

    // Whether the colour mode draws this count; if so, selects its colour
    // first when that changes.
    template <typename Sink>
    [[gnu::always_inline]] inline bool prepareToDraw(Sink& sink, IterationCount count);

    // Walks around the region that begins at `start` and fills it.
    template <typename C, typename StopFn>
    ScanResult traceRegion(C& calls, const Grid& grid, const PixelCursor& start, StopFn& stopRequested);

    // One walk step: tries a right turn, straight on, a left turn and back,
    // and moves to the first neighbour inside the picture with the region's
    // count. Returns the new direction, or None when there is no way.
    template <typename C>
    [[gnu::always_inline]] inline std::int32_t traceStep(C& calls, const Grid& grid, Tracer& tracer);

    // Fills the runs recorded during the walk, in the order recorded.
    template <typename Sink>
    void fillRuns(Sink& sink, const Grid& grid, IterationCount value);

    // Cells are shared with the threads that count ahead; they only ever
    // turn a not-computed cell into a count computed ahead.
    static IterationCount load(const Grid& grid, std::size_t cell)
    {
        return std::atomic_ref<IterationCount>(grid.cells[cell]).load(std::memory_order_acquire);
    }
    static void store(const Grid& grid, std::size_t cell, IterationCount value)
    {
        std::atomic_ref<IterationCount>(grid.cells[cell]).store(value, std::memory_order_relaxed);
    }
    static bool isComputedValue(IterationCount value) { return value < kCountedAhead; }

    // The neighbour of `from` in `direction` into `to`; false when it lies
    // outside the picture.
    [[gnu::always_inline]] static inline bool neighbour(const Grid& grid, const PixelCursor& from,
                                                        std::int32_t direction, PixelCursor& to);
    // Moves the scan position on; false past the last pixel.
    [[gnu::always_inline]] static inline bool advance(const Grid& grid, PixelCursor& position);
    // The percentage to report on moving to `row`, if any is due.
    std::optional<std::int32_t> progressFor(std::int32_t row);
    // Records the start of a run to fill; by value, so that the walk's
    // state stays in registers.
    void recordRunStart(PixelCursor start);
    // Cells strictly between run start e and the first computed cell to its
    // right in its row, when that cell holds the region's count.
    static std::optional<std::int32_t> runLength(const Grid& grid, const PixelCursor& e, IterationCount value);
    // A region of the set is filled with one more than the limit.
    IterationCount fillValue(IterationCount value) const;

    MandelbrotViewport viewport_;
    ColourMode mode_;
    MandelbrotColours colours_;
    std::span<IterationCount> cells_;
    long double dx_ = 0.0L;
    long double dy_ = 0.0L;
    PixelCursor position_;
    std::int32_t lastPercent_ = -1;
    bool prepared_ = false;
    std::vector<PixelCursor> runStarts_;
};

template <typename CountFn, MandelbrotSink Sink, typename StopFn, typename ProgressFn>
ScanResult BoundaryScan::scanPictureWith(CountFn&& count, Sink& sink, StopFn&& stopRequested, ProgressFn&& progress)
{
    if (!prepared_) {
        return ScanResult::NotPrepared;
    }
    Calls<std::remove_reference_t<CountFn>, Sink> calls{count, sink};
    if (stopRequested()) {
        return ScanResult::Stopped;
    }
    const Grid g = grid();
    PixelCursor position = position_;
    for (;;) {
        if (!isComputedValue(load(g, position.cell))) {
            if (traceRegion(calls, g, position, stopRequested) == ScanResult::Stopped || stopRequested()) {
                position_ = position;
                return ScanResult::Stopped;
            }
        }
        if (stopRequested()) {
            position_ = position;
            return ScanResult::Stopped;
        }
        const std::int32_t row = position.y;
        if (!advance(g, position)) {
            position_ = position;
            return ScanResult::Completed;
        }
        if (position.y != row) {
            if (const std::optional<std::int32_t> percent = progressFor(position.y)) {
                progress(*percent);
            }
        }
    }
}

template <typename C>
IterationCount BoundaryScan::computeCell(C& calls, const Grid& grid, const PixelCursor& cursor)
{
    const IterationCount cell = load(grid, cursor.cell);
    if (isComputedValue(cell)) {
        return cell;
    }
    const IterationCount count = cell != kNotComputed ? cell - kCountedAhead : calls.count(cursor.x, cursor.y);
    if (prepareToDraw(calls.sink, count)) {
        calls.sink.setPel(cursor.x, cursor.y);
    }
    store(grid, cursor.cell, count);
    return count;
}

template <typename Sink>
bool BoundaryScan::prepareToDraw(Sink& sink, IterationCount count)
{
    if (!colours_.draws(count)) {
        return false;
    }
    if (const std::int32_t colour = colours_.colourToSelect(count); colour != kNoColour) {
        sink.setColour(colour);
    }
    return true;
}

template <typename C, typename StopFn>
ScanResult BoundaryScan::traceRegion(C& calls, const Grid& grid, const PixelCursor& start, StopFn& stopRequested)
{
    Tracer tracer;
    tracer.cursor = start;
    tracer.value = computeCell(calls, grid, start);
    tracer.direction = scan_direction::Right;
    runStarts_.clear();
    // A pixel of the same count below: the region was met before.
    if (traceStep(calls, grid, tracer) == scan_direction::Down) {
        return ScanResult::Completed;
    }
    do {
        if (stopRequested()) {
            runStarts_.clear();
            return ScanResult::Stopped;
        }
        traceStep(calls, grid, tracer);
        if (recordsRunStart(tracer.direction, tracer.previousDirection)) {
            recordRunStart(tracer.previousCursor);
        }
    } while (tracer.cursor.cell != start.cell);
    fillRuns(calls.sink, grid, tracer.value);
    runStarts_.clear();
    return ScanResult::Completed;
}

template <typename C>
std::int32_t BoundaryScan::traceStep(C& calls, const Grid& grid, Tracer& tracer)
{
    tracer.previousDirection = tracer.direction;
    tracer.previousCursor = tracer.cursor;
    std::int32_t direction = (tracer.direction - 1) & 3;
    for (int attempt = 0; attempt < 4; ++attempt) {
        PixelCursor next;
        if (neighbour(grid, tracer.cursor, direction, next) && computeCell(calls, grid, next) == tracer.value) {
            tracer.cursor = next;
            tracer.direction = direction;
            return direction;
        }
        direction = (direction + 1) & 3;
    }
    tracer.direction = scan_direction::None;
    return scan_direction::None;
}

template <typename Sink>
void BoundaryScan::fillRuns(Sink& sink, const Grid& grid, IterationCount value)
{
    const IterationCount fill = fillValue(value);
    for (const PixelCursor& e : runStarts_) {
        const std::optional<std::int32_t> length = runLength(grid, e, value);
        if (!length) {
            continue;
        }
        // The line covers the run and the computed cell that ends it.
        if (prepareToDraw(sink, value)) {
            sink.horizontalLine(e.x + 1, e.x + 1 + *length, e.y);
        }
        for (std::int32_t i = 1; i <= *length; ++i) {
            store(grid, e.cell + static_cast<std::size_t>(i), fill);
        }
    }
}

inline bool BoundaryScan::recordsRunStart(std::int32_t direction, std::int32_t previousDirection)
{
    return ((-direction) & 3) + previousDirection <= 1;
}

inline bool BoundaryScan::neighbour(const Grid& grid, const PixelCursor& from, std::int32_t direction, PixelCursor& to)
{
    const auto width = static_cast<std::size_t>(grid.width);
    switch (direction) {
    case scan_direction::Down:
        to = PixelCursor{from.x, from.y - 1, from.cell - width};
        return from.y > 0;
    case scan_direction::Right:
        to = PixelCursor{from.x + 1, from.y, from.cell + 1};
        return from.x < grid.width - 1;
    case scan_direction::Up:
        to = PixelCursor{from.x, from.y + 1, from.cell + width};
        return from.y < grid.height - 1;
    case scan_direction::Left:
        to = PixelCursor{from.x - 1, from.y, from.cell - 1};
        return from.x > 0;
    default:
        return false;
    }
}

inline bool BoundaryScan::advance(const Grid& grid, PixelCursor& position)
{
    if (position.x < grid.width - 1) {
        ++position.x;
        ++position.cell;
        return true;
    }
    if (position.y == grid.height - 1) {
        return false;
    }
    position.x = 0;
    ++position.y;
    ++position.cell;
    return true;
}

inline std::optional<std::int32_t> BoundaryScan::runLength(const Grid& grid, const PixelCursor& e, IterationCount value)
{
    std::int32_t x = e.x + 1;
    std::size_t cell = e.cell + 1;
    while (x < grid.width && !isComputedValue(load(grid, cell))) {
        ++x;
        ++cell;
    }
    if (x == grid.width || load(grid, cell) != value) {
        return std::nullopt;
    }
    return x - (e.x + 1);
}
