// The boundary scan, pel by pel.
//
// Synthetic fields of counts (digits, drawn with the top row first) pin down
// the walk's turn order, the recorded run starts, the fill and its drawing
// order; random fields check the invariants on many shapes. Mandelbrot
// pictures are compared with the brute-force escape-time computation of
// every pixel (MandelbrotReference).
//
// Where the scan and the brute force differ, it is by construction of the
// scan: a region's runs are filled from each recorded run start to the first
// computed cell to its right, when that cell holds the region's count, and
// whatever lies between is painted with the count without being iterated.
// That is exact while the cells between belong to the region. It is not for
// an island of other counts inside a region, which the region's walk round
// its outside never meets (every Mandelbrot difference here is of that
// kind), nor, in random fields, for runs that pass over cells of other
// counts to a cell of the same count in another region.
#include "calc/mandelbrot/BoundaryScan.h"
#include "calc/mandelbrot/CountMapBuffer.h"
#include "MandelbrotReference.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <limits>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace {

// ---- Grids of counts ----

struct Grid {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::vector<IterationCount> cells; // row 0 (bottom) first

    IterationCount at(std::int32_t x, std::int32_t y) const { return cells[index(x, y)]; }
    std::size_t index(std::int32_t x, std::int32_t y) const
    {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x);
    }
};

// Rows of digits, the top row first, as the picture shows them.
Grid field(std::initializer_list<const char*> rowsTopFirst)
{
    Grid grid;
    grid.height = static_cast<std::int32_t>(rowsTopFirst.size());
    grid.width = static_cast<std::int32_t>(std::string(*rowsTopFirst.begin()).size());
    grid.cells.resize(static_cast<std::size_t>(grid.width * grid.height));
    std::int32_t y = grid.height - 1;
    for (const char* row : rowsTopFirst) {
        for (std::int32_t x = 0; x < grid.width; ++x) {
            grid.cells[grid.index(x, y)] = static_cast<IterationCount>(row[x] - '0');
        }
        --y;
    }
    return grid;
}

Grid uniformField(std::int32_t width, std::int32_t height, IterationCount count)
{
    return Grid{width, height, std::vector<IterationCount>(static_cast<std::size_t>(width * height), count)};
}

// Every pixel's count by the brute force.
Grid bruteForce(const MandelbrotViewport& v)
{
    return Grid{v.width, v.height, referenceCounts(v)};
}

// ---- What the scan does, in order ----

enum class Call { Colour, Pel, Line, StopCheck, Count, Progress };

struct Event {
    Call call;
    std::int32_t a = 0;
    std::int32_t b = 0;
    std::int32_t c = 0;
    bool operator==(const Event&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Event& e)
{
    static const char* const names[] = {"colour", "pel", "line", "stop?", "count", "progress"};
    return out << names[static_cast<int>(e.call)] << "(" << e.a << "," << e.b << "," << e.c << ")";
}

Event colour(std::int32_t index) { return {Call::Colour, index}; }
Event pel(std::int32_t x, std::int32_t y) { return {Call::Pel, x, y}; }
Event line(std::int32_t x0, std::int32_t x1, std::int32_t y) { return {Call::Line, x0, x1, y}; }

bool isDrawing(const Event& e)
{
    return e.call == Call::Colour || e.call == Call::Pel || e.call == Call::Line;
}

std::vector<Event> drawing(const std::vector<Event>& events)
{
    std::vector<Event> ops;
    std::copy_if(events.begin(), events.end(), std::back_inserter(ops), isDrawing);
    return ops;
}

std::vector<std::int32_t> progressValues(const std::vector<Event>& events)
{
    std::vector<std::int32_t> values;
    for (const Event& e : events) {
        if (e.call == Call::Progress) {
            values.push_back(e.a);
        }
    }
    return values;
}

// The sink, the stop test and the progress, logged in one sequence. The
// stop test answers yes at check number stopAtCheck (1 for the first), and
// after more checks than a scan of the picture can need, so that a walk
// that never comes home ends as Stopped.
struct Recorder {
    explicit Recorder(std::size_t cells) : budget(100 * static_cast<std::int64_t>(cells) + 100) {}

    std::vector<Event> events;
    std::int64_t stopAtCheck = -1;
    std::int64_t budget;
    std::int64_t checks = 0;

    void setColour(std::int32_t index) { events.push_back(colour(index)); }
    void setPel(std::int32_t x, std::int32_t y) { events.push_back(pel(x, y)); }
    void horizontalLine(std::int32_t x0, std::int32_t x1, std::int32_t y) { events.push_back(line(x0, x1, y)); }
    bool stopRequested()
    {
        events.push_back({Call::StopCheck});
        ++checks;
        return checks == stopAtCheck || checks > budget;
    }
    void progress(std::int32_t percent) { events.push_back({Call::Progress, percent}); }
};
static_assert(MandelbrotSink<Recorder>);

struct Outcome {
    ScanResult result = ScanResult::NotPrepared;
    std::vector<Event> events;
    Grid countMap;
};

MandelbrotViewport fieldViewport(const Grid& grid, std::int32_t limit)
{
    MandelbrotViewport v;
    v.iterations = limit;
    v.width = grid.width;
    v.height = grid.height;
    return v;
}

// Scans a synthetic field; the iteration limit decides which count is the
// set's (filled with limit + 1).
Outcome scanField(const Grid& counts, ColourMode mode, std::int32_t limit, std::int64_t stopAtCheck = -1)
{
    Outcome out;
    out.countMap = Grid{counts.width, counts.height, std::vector<IterationCount>(counts.cells.size())};
    BoundaryScan scan(fieldViewport(counts, limit), mode);
    EXPECT_EQ(scan.prepare(out.countMap.cells), ScanStart::Ready);
    Recorder recorder(counts.cells.size());
    recorder.stopAtCheck = stopAtCheck;
    out.result = scan.scanPictureWith(
        [&](std::int32_t x, std::int32_t y) {
            recorder.events.push_back({Call::Count, x, y});
            return counts.at(x, y);
        },
        recorder, [&] { return recorder.stopRequested(); }, [&](std::int32_t p) { recorder.progress(p); });
    out.events = std::move(recorder.events);
    return out;
}

// Scans a Mandelbrot picture through the scan's own escape counts.
Outcome scanMandelbrot(const MandelbrotViewport& viewport, ColourMode mode)
{
    Outcome out;
    out.countMap = Grid{viewport.width, viewport.height, std::vector<IterationCount>(BoundaryScan::countMapCells(viewport))};
    BoundaryScan scan(viewport, mode);
    EXPECT_EQ(scan.prepare(out.countMap.cells), ScanStart::Ready);
    Recorder recorder(out.countMap.cells.size());
    out.result =
        scan.scanPicture(recorder, [&] { return recorder.stopRequested(); }, [&](std::int32_t p) { recorder.progress(p); });
    out.events = std::move(recorder.events);
    return out;
}

// The count map as counts: a region of the set is filled with limit + 1.
Grid asCounts(Grid countMap, std::int32_t limit)
{
    for (IterationCount& cell : countMap.cells) {
        if (cell == static_cast<IterationCount>(limit) + 1) {
            cell = static_cast<IterationCount>(limit);
        }
    }
    return countMap;
}

// ---- Pictures ----

constexpr std::int32_t kUntouched = -1;
constexpr std::int32_t kInk = 100; // the surface's own colour in modes 1 and 2

using Picture = std::vector<std::int32_t>; // row 0 first, like a Grid

// Plays the drawing onto a blank picture, checking it on the way: colours
// only in colour mode and only when the index changes, a colour before the
// first pel, everything inside the picture.
Picture replay(const std::vector<Event>& events, std::int32_t width, std::int32_t height, ColourMode mode)
{
    Picture picture(static_cast<std::size_t>(width * height), kUntouched);
    std::int32_t current = mode == ColourMode::Colour ? kUntouched : kInk;
    auto paint = [&](std::int32_t x, std::int32_t y) {
        EXPECT_TRUE(x >= 0 && x < width && y >= 0 && y < height) << pel(x, y);
        EXPECT_NE(current, kUntouched) << "drawn before a colour was selected";
        picture[static_cast<std::size_t>(y * width + x)] = current;
    };
    for (const Event& e : events) {
        switch (e.call) {
        case Call::Colour:
            EXPECT_EQ(mode, ColourMode::Colour) << "colour selected outside colour mode";
            EXPECT_NE(e.a, current) << "colour " << e.a << " selected again";
            current = e.a;
            break;
        case Call::Pel:
            paint(e.a, e.b);
            break;
        case Call::Line:
            EXPECT_LE(e.a, e.b) << e;
            for (std::int32_t x = e.a; x <= e.b; ++x) {
                paint(x, e.c);
            }
            break;
        default:
            break;
        }
    }
    return picture;
}

// The picture the colour mode makes of these counts.
Picture render(const Grid& counts, ColourMode mode, std::int32_t limit)
{
    Picture picture;
    for (IterationCount n : counts.cells) {
        const bool drawn = mode == ColourMode::Colour || (mode == ColourMode::BlackWhite && n % 2 == 0) ||
                           (mode == ColourMode::SetOnly && n == static_cast<IterationCount>(limit));
        const std::int32_t shade = mode == ColourMode::Colour ? static_cast<std::int32_t>(n % 16) : kInk;
        picture.push_back(drawn ? shade : kUntouched);
    }
    return picture;
}

std::size_t differences(const std::vector<std::int32_t>& a, const std::vector<std::int32_t>& b)
{
    std::size_t n = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        n += a[i] != b[i] ? 1 : 0;
    }
    return n;
}

std::size_t differences(const Grid& a, const Grid& b)
{
    std::size_t n = 0;
    for (std::size_t i = 0; i < a.cells.size(); ++i) {
        n += a.cells[i] != b.cells[i] ? 1 : 0;
    }
    return n;
}

// Whether (x, y), holding `region` in the scan's counts, lies in a run
// the fill could have painted: between counted cells on both sides in its
// row, with that count all the way.
bool inFillRun(const Grid& scanned, const std::vector<bool>& counted, std::int32_t x, std::int32_t y)
{
    const IterationCount region = scanned.at(x, y);
    auto countedTowards = [&](std::int32_t step) {
        for (std::int32_t px = x + step; px >= 0 && px < scanned.width && scanned.at(px, y) == region; px += step) {
            if (counted[scanned.index(px, y)]) {
                return true;
            }
        }
        return false;
    };
    return countedTowards(-1) && countedTowards(+1);
}

using Cell = std::pair<std::int32_t, std::int32_t>;

std::vector<Cell> neighboursInside(const Grid& grid, Cell c)
{
    std::vector<Cell> inside;
    for (const Cell& n : {Cell{c.first - 1, c.second}, Cell{c.first + 1, c.second}, Cell{c.first, c.second - 1},
                         Cell{c.first, c.second + 1}}) {
        if (n.first >= 0 && n.second >= 0 && n.first < grid.width && n.second < grid.height) {
            inside.push_back(n);
        }
    }
    return inside;
}

// The 4-connected cells from `start` whose count is (Equal) or is not
// (Other) `count`, and the cells bordering them.
enum class Membership { Equal, Other };
struct Component {
    std::vector<Cell> cells;
    std::vector<bool> contains; // by cell index
    std::vector<Cell> border;
};

Component component(const Grid& grid, Cell start, IterationCount count, Membership membership)
{
    auto member = [&](Cell c) { return (grid.at(c.first, c.second) == count) == (membership == Membership::Equal); };
    Component found;
    found.contains.resize(grid.cells.size());
    std::vector<bool> seen(grid.cells.size());
    std::vector<Cell> open{start};
    seen[grid.index(start.first, start.second)] = true;
    while (!open.empty()) {
        const Cell c = open.back();
        open.pop_back();
        found.cells.push_back(c);
        found.contains[grid.index(c.first, c.second)] = true;
        for (const Cell& n : neighboursInside(grid, c)) {
            if (!seen[grid.index(n.first, n.second)]) {
                seen[grid.index(n.first, n.second)] = true;
                (member(n) ? open : found.border).push_back(n);
            }
        }
    }
    return found;
}

// Whether (x, y) lies in an island inside one region of count `region`: the
// group of cells of other counts around it stays off the picture's edge,
// and the cells bordering the group belong to one region.
bool inIsland(const Grid& truth, std::int32_t x, std::int32_t y, IterationCount region)
{
    if (truth.at(x, y) == region) {
        return false;
    }
    const Component island = component(truth, {x, y}, region, Membership::Other);
    const bool offTheEdge = std::all_of(island.cells.begin(), island.cells.end(), [&](Cell c) {
        return c.first > 0 && c.second > 0 && c.first < truth.width - 1 && c.second < truth.height - 1;
    });
    if (!offTheEdge) {
        return false;
    }
    const Component surrounding = component(truth, island.border.front(), region, Membership::Equal);
    return std::all_of(island.border.begin(), island.border.end(),
                       [&](Cell c) { return surrounding.contains[truth.index(c.first, c.second)]; });
}

std::vector<bool> countedCells(const Outcome& outcome)
{
    std::vector<bool> counted(outcome.countMap.cells.size());
    for (const Event& e : outcome.events) {
        if (e.call == Call::Count) {
            counted[outcome.countMap.index(e.a, e.b)] = true;
        }
    }
    return counted;
}

enum class DifferenceKind { InFillRun, IslandInFillRun };

// Every cell where the scan's counts differ from the truth was not counted
// but filled, and (IslandInFillRun) lies in an island of the region it was
// filled from.
void expectDifferencesAre(DifferenceKind kind, const Grid& scanned, const Grid& truth,
                          const std::vector<bool>& counted, const std::string& name)
{
    for (std::int32_t y = 0; y < truth.height; ++y) {
        for (std::int32_t x = 0; x < truth.width; ++x) {
            const IterationCount got = scanned.at(x, y);
            if (got == truth.at(x, y)) {
                continue;
            }
            const std::string where = name + ": cell " + std::to_string(x) + "," + std::to_string(y) + " holds " +
                                      std::to_string(got) + ", truly " + std::to_string(truth.at(x, y));
            EXPECT_FALSE(counted[truth.index(x, y)]) << where << " although counted";
            EXPECT_TRUE(inFillRun(scanned, counted, x, y)) << where << " outside any fill run";
            if (kind == DifferenceKind::IslandInFillRun) {
                EXPECT_TRUE(inIsland(truth, x, y, got)) << where << " outside an island";
            }
        }
    }
}

// ---- The walk, pel by pel ----

TEST(BoundaryScan, WalkTriesRightTurnThenStraightThenLeftThenBack)
{
    // From (0, 0) the walk goes right along the bottom row; at (2, 0) only
    // up (another count) and back remain; at (1, 0), heading left, the right
    // turn (up, another count) is tried before going straight home. Rows 1
    // and 2 of column 0 have their own count below them: computed, not
    // traced, like (1, 2) and (2, 2).
    const Grid counts = field({
        "011",
        "011",
        "000",
    });
    const Outcome out = scanField(counts, ColourMode::Colour, 9);
    EXPECT_EQ(out.result, ScanResult::Completed);
    const std::vector<Event> expected{
        colour(0), pel(0, 0), pel(1, 0), pel(2, 0), colour(1), pel(2, 1), pel(1, 1),
        colour(0), pel(0, 1), pel(0, 2), colour(1), pel(1, 2), pel(2, 2),
    };
    EXPECT_EQ(drawing(out.events), expected);
    EXPECT_EQ(out.countMap.cells, counts.cells);
}

TEST(BoundaryScan, FillsTheRunsFromTheLeftEdgeAfterWalkingAroundTheRegion)
{
    // The walk follows the picture's edge counter-clockwise and records
    // (0, 2) and (0, 1) on its way down; their runs reach (3, 2) and (3, 1).
    // The 1s inside are walled off: never counted, filled with 0 (see the
    // top of this file).
    const Grid counts = field({
        "0000",
        "0110",
        "0010",
        "0000",
    });
    const Outcome out = scanField(counts, ColourMode::Colour, 9);
    const std::vector<Event> expected{
        colour(0), pel(0, 0), pel(1, 0), pel(2, 0), pel(3, 0), pel(3, 1), pel(3, 2), pel(3, 3),
        pel(2, 3), pel(1, 3), pel(0, 3), pel(0, 2), pel(0, 1), line(1, 3, 2), line(1, 3, 1),
    };
    EXPECT_EQ(drawing(out.events), expected);
    EXPECT_EQ(out.countMap.cells, uniformField(4, 4, 0).cells);
}

TEST(BoundaryScan, SetRegionIsFilledWithOneAboveTheLimitAndDrawnAsTheSet)
{
    const Outcome out = scanField(uniformField(4, 3, 9), ColourMode::Colour, 9);
    Grid filled = uniformField(4, 3, 9);
    filled.cells[filled.index(1, 1)] = 10;
    filled.cells[filled.index(2, 1)] = 10;
    EXPECT_EQ(out.countMap.cells, filled.cells);
    EXPECT_EQ(replay(out.events, 4, 3, ColourMode::Colour), Picture(12, 9));
}

TEST(BoundaryScan, SinglePixelRegionsFillNothing)
{
    // Both 2s are regions of one pixel; the second sits in the top right
    // corner, where its run search starts beyond the row.
    const Grid counts = field({
        "12",
        "20",
    });
    const Outcome out = scanField(counts, ColourMode::Colour, 9);
    const std::vector<Event> expected{colour(2), pel(0, 0), colour(0), pel(1, 0),
                                      colour(1), pel(0, 1), colour(2), pel(1, 1)};
    EXPECT_EQ(drawing(out.events), expected);
    EXPECT_EQ(out.countMap.cells, counts.cells);
}

TEST(BoundaryScan, RunSearchEndsAtTheEndOfItsRow)
{
    // Fields in which a run search passes over cells not yet computed to the
    // end of its row: from (4, 4), and from (2, 5) in the top row.
    const Grid fields[] = {
        field({"120222", "122222", "121120", "122221", "111211", "102102"}),
        field({"22212", "21220", "20222", "22211", "10010", "10221"}),
    };
    for (const Grid& counts : fields) {
        const Outcome out = scanField(counts, ColourMode::Colour, 9);
        EXPECT_EQ(out.countMap.cells, counts.cells);
        EXPECT_EQ(replay(out.events, counts.width, counts.height, ColourMode::Colour),
                  render(counts, ColourMode::Colour, 9));
    }
}

TEST(BoundaryScan, RecordsRunStartsForTheWrittenDirectionPairs)
{
    // (new direction, previous direction), None for a step that found no way.
    using namespace scan_direction;
    const std::pair<std::int32_t, std::int32_t> recorded[] = {
        {Down, Down}, {Down, Right}, {Down, None}, {Left, Down}, {Left, None},
        {None, Down}, {None, None},  {Up, None},
    };
    for (std::int32_t direction = None; direction <= Left; ++direction) {
        for (std::int32_t previous = None; previous <= Left; ++previous) {
            const bool expected = std::find(std::begin(recorded), std::end(recorded),
                                            std::pair{direction, previous}) != std::end(recorded);
            EXPECT_EQ(BoundaryScan::recordsRunStart(direction, previous), expected)
                << "direction " << direction << " after " << previous;
        }
    }
}

TEST(BoundaryScan, RingInsideARegionIsFilledOver)
{
    // The outer region of 0 walls off the ring of 1 and its centre of 2:
    // its walk never meets them and its runs paint them over.
    const Grid counts = field({
        "0000000",
        "0011100",
        "0112110",
        "0122210",
        "0112110",
        "0011100",
        "0000000",
    });
    const Outcome out = scanField(counts, ColourMode::Colour, 9);
    EXPECT_EQ(out.countMap.cells, uniformField(7, 7, 0).cells);
    expectDifferencesAre(DifferenceKind::IslandInFillRun, out.countMap, counts, countedCells(out), "ring");
}

TEST(BoundaryScan, RandomFieldsKeepTheInvariants)
{
    std::mt19937 random(2024);
    const ColourMode modes[] = {ColourMode::Colour, ColourMode::BlackWhite, ColourMode::SetOnly};
    for (int round = 0; round < 3000; ++round) {
        const std::int32_t width = 2 + static_cast<std::int32_t>(random() % 11);
        const std::int32_t height = 2 + static_cast<std::int32_t>(random() % 11);
        const IterationCount values = 2 + random() % 3;
        Grid counts = uniformField(width, height, 0);
        for (IterationCount& cell : counts.cells) {
            cell = random() % values;
        }
        // The highest value is the set's in every other field.
        const std::int32_t limit = static_cast<std::int32_t>(values - 1 + round % 2);
        const ColourMode mode = modes[round % 3];
        const std::string name = "round " + std::to_string(round);

        const Outcome out = scanField(counts, mode, limit);
        ASSERT_EQ(out.result, ScanResult::Completed) << name;
        std::vector<int> timesCounted(counts.cells.size());
        for (const Event& e : out.events) {
            if (e.call == Call::Count) {
                ++timesCounted[counts.index(e.a, e.b)];
            }
        }
        EXPECT_TRUE(std::all_of(timesCounted.begin(), timesCounted.end(), [](int n) { return n <= 1; }))
            << name << ": a pixel counted twice";
        EXPECT_EQ(std::count(out.countMap.cells.begin(), out.countMap.cells.end(), kNotComputed), 0) << name;
        const Grid scanned = asCounts(out.countMap, limit);
        // What is drawn is what the count map holds.
        EXPECT_EQ(replay(out.events, width, height, mode), render(scanned, mode, limit)) << name;
        expectDifferencesAre(DifferenceKind::InFillRun, scanned, counts, countedCells(out), name);
    }
}

// ---- Stop and progress ----

TEST(BoundaryScan, StopsAtEveryCheckWithNothingDoneAfterIt)
{
    const Grid counts = field({
        "0000000",
        "0011100",
        "0112110",
        "0120210",
        "0112110",
        "0011300",
        "0000000",
    });
    const Outcome full = scanField(counts, ColourMode::Colour, 9);
    std::vector<std::size_t> checkPositions;
    for (std::size_t i = 0; i < full.events.size(); ++i) {
        if (full.events[i].call == Call::StopCheck) {
            checkPositions.push_back(i);
        }
    }
    ASSERT_GT(checkPositions.size(), counts.cells.size());
    for (std::size_t k = 0; k < checkPositions.size(); ++k) {
        const Outcome stopped = scanField(counts, ColourMode::Colour, 9, static_cast<std::int64_t>(k + 1));
        EXPECT_EQ(stopped.result, ScanResult::Stopped) << "stop at check " << k + 1;
        const std::vector<Event> upToTheCheck(full.events.begin(),
                                              full.events.begin() + static_cast<std::ptrdiff_t>(checkPositions[k] + 1));
        EXPECT_EQ(stopped.events, upToTheCheck) << "stop at check " << k + 1;
    }
}

TEST(BoundaryScan, StopIsTestedWithinEveryBoundaryStep)
{
    // A stop waits for the step under way: the start pixel and the up to
    // four neighbours of one step.
    MandelbrotViewport viewport;
    viewport.width = 48;
    viewport.height = 40;
    const Grid truth = bruteForce(viewport);
    const Outcome out = scanField(truth, ColourMode::Colour, viewport.iterations);
    int countsSinceCheck = 0;
    int most = 0;
    for (const Event& e : out.events) {
        countsSinceCheck = e.call == Call::StopCheck ? 0 : countsSinceCheck + (e.call == Call::Count ? 1 : 0);
        most = std::max(most, countsSinceCheck);
    }
    EXPECT_LE(most, 5);
}

TEST(BoundaryScan, ReportsProgressFromRowTwentyOn)
{
    std::vector<std::int32_t> evenFrom40;
    for (std::int32_t p = 40; p < 100; p += 2) {
        evenFrom40.push_back(p);
    }
    std::vector<std::int32_t> eachFrom5;
    for (std::int32_t p = 5; p < 100; ++p) {
        eachFrom5.push_back(p);
    }
    const struct {
        std::int32_t height;
        std::vector<std::int32_t> percents;
    } cases[] = {
        {50, evenFrom40},
        // 20·100/30 = 66.7 is truncated.
        {30, {66, 70, 73, 76, 80, 83, 86, 90, 93, 96}},
        {19, {}},
        {20, {}},
        {400, eachFrom5},
    };
    for (const auto& c : cases) {
        const Outcome out = scanField(uniformField(3, c.height, 1), ColourMode::Colour, 9);
        EXPECT_EQ(progressValues(out.events), c.percents) << "height " << c.height;
    }
}

// ---- Mandelbrot pictures against the brute force ----

MandelbrotViewport view(long double xMin, long double xMax, long double yMin, long double yMax, std::int32_t width,
                        std::int32_t height, std::int32_t iterations = 500)
{
    return MandelbrotViewport{xMin, xMax, yMin, yMax, iterations, width, height};
}

TEST(BoundaryScan, MandelbrotPicturesEqualTheBruteForce)
{
    const struct {
        const char* name;
        long double xMin, xMax, yMin, yMax;
    } views[] = {
        {"default view", -2.5L, 1.5L, -1.5L, 1.5L},
        {"zoom (100, 100)-(300, 200)", -1.5L, 0.5L, -0.75L, 0.0L},
        {"boundary near -0.75 + 0.1i", -0.8L, -0.7L, 0.05L, 0.15L},
        {"inside the main cardioid", -0.3L, 0.1L, -0.2L, 0.2L},
        {"the period-2 bulb", -1.3L, -1.2L, -0.05L, 0.05L},
    };
    const std::pair<std::int32_t, std::int32_t> sizes[] = {{10, 10}, {16, 16}, {20, 15}, {32, 32}, {50, 50}};
    for (const auto& v : views) {
        for (const auto& [width, height] : sizes) {
            const MandelbrotViewport viewport = view(v.xMin, v.xMax, v.yMin, v.yMax, width, height);
            const std::string name = std::string(v.name) + " " + std::to_string(width) + "x" + std::to_string(height);
            const Grid truth = bruteForce(viewport);
            const Outcome out = scanMandelbrot(viewport, ColourMode::Colour);
            EXPECT_EQ(out.result, ScanResult::Completed) << name;
            EXPECT_EQ(asCounts(out.countMap, 500).cells, truth.cells) << name;
            EXPECT_EQ(replay(out.events, width, height, ColourMode::Colour), render(truth, ColourMode::Colour, 500))
                << name;
        }
    }
}

TEST(BoundaryScan, MandelbrotDifferencesAreFilledIslands)
{
    // Views with islands of other counts inside a region: the scan fills
    // them over (the counts differ by 16 in one cell of the second view, so
    // its colour agrees there).
    const struct {
        const char* name;
        MandelbrotViewport viewport;
        std::size_t differentCells;
        std::size_t differentPels;
    } cases[] = {
        {"seahorse valley 20x15", view(-0.76L, -0.74L, 0.09L, 0.11L, 20, 15), 1, 1},
        {"boundary near -0.75 + 0.1i 64x48", view(-0.8L, -0.7L, 0.05L, 0.15L, 64, 48), 2, 1},
        {"boundary near -0.75 + 0.1i 400x400", view(-0.8L, -0.7L, 0.05L, 0.15L, 400, 400), 38, 36},
    };
    for (const auto& c : cases) {
        const Grid truth = bruteForce(c.viewport);
        const Outcome out = scanField(truth, ColourMode::Colour, 500);
        const Grid scanned = asCounts(out.countMap, 500);
        ASSERT_EQ(differences(scanned, truth), c.differentCells) << c.name;
        EXPECT_EQ(differences(replay(out.events, truth.width, truth.height, ColourMode::Colour),
                              render(truth, ColourMode::Colour, 500)),
                  c.differentPels)
            << c.name;
        expectDifferencesAre(DifferenceKind::IslandInFillRun, scanned, truth, countedCells(out), c.name);
    }
}

TEST(BoundaryScan, ColourModesDrawTheirCounts)
{
    // Pixel (19, 15) is c ≈ -0.05 - 0.05i, in the set; (31, 16) is
    // c ≈ 1.5 + 0.05i, count 1.
    const struct {
        const char* name;
        ColourMode mode;
        std::int32_t iterations;
        std::int32_t setPel;
        std::int32_t countOnePel;
    } cases[] = {
        {"colour: the set in index 500 mod 16", ColourMode::Colour, 500, 4, 1},
        {"black/white, even limit: the set drawn", ColourMode::BlackWhite, 500, kInk, kUntouched},
        {"black/white, odd limit: the set blank", ColourMode::BlackWhite, 501, kUntouched, kUntouched},
        {"set only", ColourMode::SetOnly, 500, kInk, kUntouched},
        {"set only, limit beyond 16 bits", ColourMode::SetOnly, 70000, kInk, kUntouched},
    };
    for (const auto& c : cases) {
        const MandelbrotViewport viewport = view(-2.5L, 1.5L, -1.5L, 1.5L, 32, 32, c.iterations);
        const Grid truth = bruteForce(viewport);
        ASSERT_EQ(truth.at(19, 15), static_cast<IterationCount>(c.iterations)) << c.name;
        ASSERT_EQ(truth.at(31, 16), 1u) << c.name;
        const Outcome out = scanMandelbrot(viewport, c.mode);
        const Picture picture = replay(out.events, 32, 32, c.mode);
        EXPECT_EQ(picture, render(truth, c.mode, c.iterations)) << c.name;
        EXPECT_EQ(picture[15 * 32 + 19], c.setPel) << c.name;
        EXPECT_EQ(picture[16 * 32 + 31], c.countOnePel) << c.name;
    }
}

// ---- The count map ----

TEST(BoundaryScan, PrepareRefusesWhatItCannotScan)
{
    MandelbrotViewport oneColumn;
    oneColumn.width = 1;
    std::vector<IterationCount> cells(400);
    EXPECT_EQ(BoundaryScan(oneColumn, ColourMode::Colour).prepare(cells), ScanStart::InvalidViewport);

    const MandelbrotViewport small = view(-2.5L, 1.5L, -1.5L, 1.5L, 20, 20);
    const struct {
        const char* name;
        std::span<IterationCount> countMap;
    } maps[] = {
        {"no count map", {}},
        {"one cell short", std::span<IterationCount>(cells).first(399)},
    };
    for (const auto& m : maps) {
        BoundaryScan scan(small, ColourMode::Colour);
        EXPECT_EQ(scan.prepare(m.countMap), ScanStart::WrongCountMapSize) << m.name;
        Recorder recorder(400);
        EXPECT_EQ(scan.scanPicture(recorder, [&] { return recorder.stopRequested(); }, [](std::int32_t) {}),
                  ScanResult::NotPrepared)
            << m.name;
        EXPECT_TRUE(recorder.events.empty()) << m.name;
    }
}

TEST(BoundaryScan, CountMapOfTheLargestPictureFitsOrFailsCleanly)
{
    const MandelbrotViewport largest = view(-2.5L, 1.5L, -1.5L, 1.5L, 10000, 10000);
    CountMapBuffer buffer;
    if (buffer.allocate(BoundaryScan::countMapCells(largest)) == Allocation::OutOfMemory) {
        EXPECT_TRUE(buffer.cells().empty());
        EXPECT_EQ(BoundaryScan(largest, ColourMode::Colour).prepare(buffer.cells()), ScanStart::WrongCountMapSize);
        return;
    }
    EXPECT_EQ(BoundaryScan(largest, ColourMode::Colour).prepare(buffer.cells()), ScanStart::Ready);
    const std::span<IterationCount> cells = buffer.cells();
    EXPECT_TRUE(std::all_of(cells.begin(), cells.end(), [](IterationCount c) { return c == kNotComputed; }));
}

TEST(BoundaryScan, CountMapAllocationReportsAShortage)
{
    CountMapBuffer buffer;
    EXPECT_EQ(buffer.allocate(std::numeric_limits<std::size_t>::max() / 2), Allocation::OutOfMemory);
    EXPECT_TRUE(buffer.cells().empty());
}

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

// Bytes of address space the process holds now.
rlim_t addressSpaceInUse()
{
    std::ifstream statm("/proc/self/statm");
    rlim_t pages = 0;
    statm >> pages;
    return pages * static_cast<rlim_t>(sysconf(_SC_PAGESIZE));
}

TEST(BoundaryScanDeathTest, CountMapOfTheLargestPictureFailsWhenMemoryIsShort)
{
    if (kSanitized) {
        GTEST_SKIP() << "the sanitizers' shadow memory needs an unlimited address space";
    }
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // In a child whose address space cannot grow by the 400 MB the map
    // needs: the allocation reports the shortage instead of throwing.
    EXPECT_EXIT(
        {
            rlimit limit{};
            getrlimit(RLIMIT_AS, &limit);
            limit.rlim_cur = addressSpaceInUse() + (128u << 20);
            setrlimit(RLIMIT_AS, &limit);
            CountMapBuffer buffer;
            const Allocation result = buffer.allocate(BoundaryScan::countMapCells(view(-2, 1, -1, 1, 10000, 10000)));
            std::exit(result == Allocation::OutOfMemory && buffer.cells().empty() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace
