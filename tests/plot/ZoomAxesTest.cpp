// The zoom arithmetic on record ranges: twice the range around its centre,
// a box of pels (reaching outside the picture or not), each end stopped at
// what its dialog field accepts; and the history of shown records.
#include <gtest/gtest.h>

#include <string>

#include "plot/RecordHistory.h"
#include "plot/ZoomAxes.h"

namespace {

// Checks the zoom functions and the record history with hand-computed values. A range is widened
// or cut to a box of pels, each end is held to its own bounds, and the zoom functions for whole
// records apply this to the members an axis points to, returning a new record. The numbers are
// binary fractions, so results are compared exactly, without a tolerance. The history test is one
// sequence in which each move depends on the position left by the one before.
constexpr FieldBounds UNIT{true, 0.0L, Bound::Inclusive, 1.0L, Bound::Inclusive};
// The low end itself is not accepted: widening [0.5, 1.5] would put the low end at 0, so it keeps
// 0.5 while the high end still moves to 2.
constexpr FieldBounds ABOVE_ZERO{true, 0.0L, Bound::Exclusive, 4.0L, Bound::Inclusive};
// The mirror case: [3, 3.75] would reach 4.125, past a bound it may not touch, so the high end
// stays at 3.75.
constexpr FieldBounds BELOW_FOUR{true, 0.0L, Bound::Inclusive, 4.0L, Bound::Exclusive};

struct WidenCase {
    const char* name;
    AxisRange range;
    FieldBounds lowBounds;
    FieldBounds highBounds;
    AxisRange expected;
};

// Each end moves out by half the width and is limited separately. [0.125, 0.625] would become
// [-0.125, 0.875]; the low end stops at 0 and the high end is not shifted to make up for it.
class WidenedRange : public ::testing::TestWithParam<WidenCase> {};

TEST_P(WidenedRange, DoublesAroundTheCentreWithinTheBounds)
{
    const WidenCase& c = GetParam();
    const AxisRange wider = widenedRange(c.range, c.lowBounds, c.highBounds);
    EXPECT_EQ(wider.low, c.expected.low);
    EXPECT_EQ(wider.high, c.expected.high);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WidenedRange,
    ::testing::Values(WidenCase{"Unbounded", {-1.5L, 0.5L}, UNBOUNDED, UNBOUNDED, {-2.5L, 1.5L}},
                      WidenCase{"Inside", {0.375L, 0.625L}, UNIT, UNIT, {0.25L, 0.75L}},
                      WidenCase{"LowClipped", {0.125L, 0.625L}, UNIT, UNIT, {0.0L, 0.875L}},
                      WidenCase{"BothClipped", {0.25L, 0.75L}, UNIT, UNIT, {0.0L, 1.0L}},
                      WidenCase{"AtTheBoundsAlready", {0.0L, 1.0L}, UNIT, UNIT, {0.0L, 1.0L}},
                      // An exclusive bound cannot be reached: the end stays.
                      WidenCase{"ExclusiveLowKept", {3.0L, 3.5L}, ABOVE_ZERO, ABOVE_ZERO, {2.75L, 3.75L}},
                      WidenCase{"ExclusiveUpperKept", {3.0L, 3.75L}, BELOW_FOUR, BELOW_FOUR, {2.625L, 3.75L}},
                      WidenCase{"ExclusiveLowAtBound", {0.5L, 1.5L}, ABOVE_ZERO, ABOVE_ZERO, {0.5L, 2.0L}}),
    [](const ::testing::TestParamInfo<WidenCase>& info) { return std::string(info.param.name); });

TEST(RangeOfPels, TakesTheValuesOfThePelsAndClipsOutsideThePicture)
{
    // Pels 50 and 150 of 200 over [2, 4]: the middle half.
    AxisRange inner = rangeOfPels({2.0L, 4.0L}, 50.0L, 150.0L, 200.0L, UNBOUNDED, UNBOUNDED);
    // 2 + 50/200 * 2 = 2.5, and 2 + 150/200 * 2 = 3.5.
    EXPECT_EQ(inner.low, 2.5L);
    EXPECT_EQ(inner.high, 3.5L);
    // Pels -100 and 300: twice the range, stopped at the unit interval.
    AxisRange outer = rangeOfPels({0.25L, 0.75L}, -100.0L, 300.0L, 200.0L, UNIT, UNIT);
    // 0.25 - 100/200 * 0.5 = 0 and 0.25 + 300/200 * 0.5 = 1, both accepted because UNIT includes
    // its ends.
    EXPECT_EQ(outer.low, 0.0L);
    EXPECT_EQ(outer.high, 1.0L);
}

struct Plane {
    long double xMin = -2.0L;
    long double xMax = 1.0L;
    long double yMin = -1.5L;
    long double yMax = 1.5L;
    // Belongs to no axis, so it shows that the rest of the record is carried over.
    int other = 7;
};

TEST(ZoomedRecord, ChangesOnlyTheAxesMembers)
{
    // Axes name their members by pointer, so the same arithmetic serves any record type; the
    // vertical axis is optional.
    const ZoomAxes<Plane> axes{{&Plane::xMin, &Plane::xMax, UNBOUNDED, UNBOUNDED},
                               ZoomAxis<Plane>{&Plane::yMin, &Plane::yMax, UNBOUNDED, UNBOUNDED}};
    const Plane out = zoomedOut(Plane{}, axes);
    // Both ranges are 3 wide, so each end moves out by 1.5.
    EXPECT_EQ(out.xMin, -3.5L);
    EXPECT_EQ(out.xMax, 2.5L);
    EXPECT_EQ(out.yMin, -3.0L);
    EXPECT_EQ(out.yMax, 3.0L);
    EXPECT_EQ(out.other, 7);
    // The upper right quarter of a 300 x 200 picture.
    const Plane in = zoomedToPels(Plane{}, axes, 150.0L, 100.0L, 300.0L, 200.0L, 300.0L, 200.0L);
    // The box starts at half the width: -2 + 150/300 * 3 = -0.5. Vertical pels count from the
    // bottom, so 100 to 200 is the upper half, 0 to 1.5.
    EXPECT_EQ(in.xMin, -0.5L);
    EXPECT_EQ(in.xMax, 1.0L);
    EXPECT_EQ(in.yMin, 0.0L);
    EXPECT_EQ(in.yMax, 1.5L);
}

TEST(ZoomedRecord, WithoutAVerticalAxisOnlyTheHorizontalRangeChanges)
{
    const ZoomAxes<Plane> axes{{&Plane::xMin, &Plane::xMax, UNBOUNDED, UNBOUNDED}, std::nullopt};
    const Plane out = zoomedOut(Plane{}, axes);
    EXPECT_EQ(out.xMin, -3.5L);
    EXPECT_EQ(out.yMin, -1.5L);
    EXPECT_EQ(out.yMax, 1.5L);
    // The same box as with two axes; its vertical pels 100 to 200 have no effect here.
    const Plane in = zoomedToPels(Plane{}, axes, 150.0L, 100.0L, 300.0L, 200.0L, 300.0L, 200.0L);
    EXPECT_EQ(in.xMin, -0.5L);
    EXPECT_EQ(in.yMin, -1.5L);
    EXPECT_EQ(in.yMax, 1.5L);
}

TEST(RecordHistory, BackForwardAndANewEntryDroppingWhatFollowed)
{
    RecordHistory<int> history;
    EXPECT_EQ(history.current(), nullptr);
    // An empty history has nowhere to go and answers with null, as a move past either end does.
    EXPECT_EQ(history.move(HistoryMove::Back), nullptr);
    for (int record : {1, 2, 3})
        history.add(record);
    EXPECT_FALSE(history.canMove(HistoryMove::Forward));
    // This check itself moves, from 3 to 2, so the next one arrives at 1.
    ASSERT_NE(history.move(HistoryMove::Back), nullptr);
    EXPECT_EQ(*history.move(HistoryMove::Back), 1);
    EXPECT_EQ(history.move(HistoryMove::Back), nullptr);
    // The refused move left the position on the oldest record.
    EXPECT_EQ(*history.current(), 1);
    EXPECT_EQ(*history.move(HistoryMove::Forward), 2);
    // Added while standing on 2, so the list becomes 1, 2, 4 and the new record is current.
    history.add(4);
    EXPECT_EQ(*history.current(), 4);
    EXPECT_FALSE(history.canMove(HistoryMove::Forward)) << "3 was dropped";
    EXPECT_EQ(*history.move(HistoryMove::Back), 2);
    EXPECT_EQ(*history.move(HistoryMove::Forward), 4);
}

} // namespace
