// The rulers' ticks: 1-2-5 steps, the pel that holds a tick's value under
// the readout's mapping, and labels with the step's decimals.
#include "calc/common/AxisTicks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

// A step of 0 stands for no usable step, as for a zero or infinite span.
struct StepCase {
    const char* name;
    long double span;
    int most;
    long double step;
};

const StepCase kStepCases[] = {
    {"span 1 in 5 steps", 1.0L, 5, 0.2L},
    {"span 1 in 10 steps", 1.0L, 10, 0.1L},
    {"span 3 in 4 steps: 0.75 rounds up to 1", 3.0L, 4, 1.0L},
    {"span 3 in 7 steps: 0.43 to 0.5", 3.0L, 7, 0.5L},
    {"span 255 in 6 steps: 42.5 to 50", 255.0L, 6, 50.0L},
    {"span 2 in 1 step", 2.0L, 1, 2.0L},
    {"exactly 2 per step stays 2", 10.0L, 5, 2.0L},
    {"a deep zoom, 3e-15 in 5", 3e-15L, 5, 1e-15L},
    {"zero span", 0.0L, 5, 0.0L},
    {"no steps allowed", 1.0L, 0, 0.0L},
    {"infinite span", std::numeric_limits<long double>::infinity(), 5, 0.0L},
};

class NiceStepTest : public ::testing::TestWithParam<StepCase> {};

// The ratio makes the tolerance relative: an absolute 1e-15 would let a step of 0 pass for the
// deep zoom, whose step is itself 1e-15. The zero cases go apart, since they cannot be the
// divisor.
TEST_P(NiceStepTest, IsTheLeastOneTwoFiveStep)
{
    const StepCase& c = GetParam();
    const long double step = niceStep(c.span, c.most);
    if (c.step == 0.0L)
        EXPECT_EQ(step, 0.0L);
    else
        EXPECT_NEAR(static_cast<double>(step / c.step), 1.0, 1e-15) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Table, NiceStepTest, ::testing::ValuesIn(kStepCases));

struct LabelCase {
    long double v;
    long double step;
    const char* label;
};

// The step sets the number of decimals: 0.05 gives two, 50 none. The value is rounded to them, so
// 3.4999999999 at step 0.1 reads 3.5, and a negative zero loses its sign.
const LabelCase kLabelCases[] = {
    {3.0L, 1.0L, "3"},
    {3.5L, 0.5L, "3.5"},
    {3.4L, 0.2L, "3.4"},
    {3.5L, 0.1L, "3.5"},
    {0.25L, 0.05L, "0.25"},
    {250.0L, 50.0L, "250"},
    {-0.0L, 0.1L, "0.0"},
    {-1.5L, 0.5L, "-1.5"},
    {0.3L * 3, 0.3L, "0.9"},
    {3.4999999999L, 0.1L, "3.5"},
    {-0.75L, 1e-15L, "-0.750000000000000"},
};

TEST(TickLabelTest, ShowsExactlyTheStepsDecimals)
{
    for (const LabelCase& c : kLabelCases)
        EXPECT_EQ(tickLabel(c.v, c.step), c.label) << static_cast<double>(c.v);
}

TEST(StepMultiplesTest, KeepsTheMultiplesInsideTheRange)
{
    const std::vector<long double> values = stepMultiples(-0.3L, 0.45L, 0.2L);
    // -0.3 / 0.2 = -1.5 and 0.45 / 0.2 = 2.25, so k runs from -1 to 2. The assertion ends the test
    // on another count, as front() and back() need a filled vector.
    ASSERT_EQ(values.size(), 4u);
    EXPECT_NEAR(static_cast<double>(values.front()), -0.2, 1e-18);
    EXPECT_NEAR(static_cast<double>(values.back()), 0.4, 1e-18);
    EXPECT_TRUE(stepMultiples(0.0L, 1.0L, 0.0L).empty());
    EXPECT_TRUE(stepMultiples(1.0L, 0.0L, 0.1L).empty());
    EXPECT_TRUE(stepMultiples(0.0L, 1.0L, 1e-9L).empty()) << "more than 10000 multiples";
    // The range is only about 1.2e-20 wide and holds a handful of multiples, so the limit of 10000
    // does not catch it. But k would be near -0.1 / 2e-21 = -5e19, past -2^63 (about -9.2e18).
    EXPECT_TRUE(stepMultiples(-0.1L, -0.0999999999999999999878L, 2e-21L).empty())
        << "multiples beyond 2^63 that k cannot count";
    // The same on the positive side: 1 / 5e-20 = 2e19.
    EXPECT_TRUE(stepMultiples(0.999999999999999999783L, 1.0L, 5e-20L).empty());
}

// Pels 0 … 9 at values 3 + p/10 (a lambda range of 3 … 3.9 in ten columns).
AxisScale tenPels(AxisMapping mapping)
{
    return AxisScale{10, mapping, [](std::int32_t p) { return 3.0L + p / 10.0L; }};
}

struct PelCase {
    const char* name;
    AxisMapping mapping;
    long double v;
    std::int32_t pel;
};

// The mappings part at 3.26: sampled takes the nearest pel, 3 (0.04 away against 0.06), binned the
// pel whose interval from 3.2 to 3.3 holds it, 2. At 3.95 the sampled values have ended with 3.9,
// which gives -1 for no pel, while the last binned pel still has an interval above its own value.
const PelCase kPelCases[] = {
    {"sampled, on a pel", AxisMapping::Sampled, 3.2L, 2},
    {"sampled, nearer the pel above", AxisMapping::Sampled, 3.26L, 3},
    {"sampled, nearer the pel below", AxisMapping::Sampled, 3.24L, 2},
    {"sampled, past the last pel", AxisMapping::Sampled, 3.95L, -1},
    {"binned, inside a pel's interval", AxisMapping::Binned, 3.26L, 2},
    {"binned, in the last pel's interval", AxisMapping::Binned, 3.95L, 9},
    {"below the first pel", AxisMapping::Binned, 2.99L, -1},
};

TEST(PelOfValueTest, FindsThePelTheReadoutPutsTheValueIn)
{
    for (const PelCase& c : kPelCases)
        EXPECT_EQ(pelOfValue(tenPels(c.mapping), c.v), c.pel) << c.name;
}

// The unit square on 200 rows, binned as the cobweb's rows: ticks every
// 0.2 at rows 0, 40, … 200 would be one too many; 1.0 lies past the top.
TEST(AxisTicksTest, UnitSquareRowsEveryFifth)
{
    const AxisScale rows{200, AxisMapping::Binned, [](std::int32_t p) { return p / 200.0L; }};
    // 200 rows with ticks at least 40 apart leave room for five steps, and the least 1-2-5 step
    // for a unit span is then 0.2, exactly 40 rows.
    const std::vector<AxisTick> ticks = axisTicks(rows, 40);
    const std::vector<std::int32_t> pels = {0, 40, 80, 120, 160};
    const std::vector<std::string> labels = {"0.0", "0.2", "0.4", "0.6", "0.8"};
    ASSERT_EQ(ticks.size(), pels.size());
    for (std::size_t i = 0; i < ticks.size(); ++i) {
        EXPECT_EQ(ticks[i].pel, pels[i]);
        EXPECT_EQ(ticks[i].label, labels[i]);
    }
}

// A sampled range 2.5 … 4 on 301 columns: step 0.5, at columns 0, 100, …
TEST(AxisTicksTest, SampledColumnsAtTheNearestPel)
{
    // 301 columns have 300 gaps, so the last one falls on 4.0. Ticks 60 apart allow five steps;
    // 1.5 / 5 = 0.3 rounds up to 0.5, or 100 columns.
    const AxisScale columns{301, AxisMapping::Sampled, [](std::int32_t p) { return 2.5L + p * (1.5L / 300); }};
    const std::vector<AxisTick> ticks = axisTicks(columns, 60);
    ASSERT_EQ(ticks.size(), 4u);
    EXPECT_EQ(ticks[1].pel, 100);
    EXPECT_EQ(ticks[1].label, "3.0");
    EXPECT_EQ(ticks[3].pel, 300);
    EXPECT_EQ(ticks[3].label, "4.0");
}

TEST(AxisTicksTest, NoTicksOnAnAxisOfOnePel)
{
    EXPECT_TRUE(axisTicks(AxisScale{1, AxisMapping::Sampled, [](std::int32_t) { return 0.0L; }}, 40).empty());
    // A least distance of 0 pels gives no ticks either, whatever the axis.
    EXPECT_TRUE(axisTicks(tenPels(AxisMapping::Sampled), 0).empty());
}

// A logarithmic axis of PELS binned rows from LOW over DECADES decades:
// row p holds the values from low × 10^(p × decades / pels) on.
AxisScale logRows(long double low, long double decades, std::int32_t pels)
{
    // Captured by value, since the returned scale outlives this call's parameters.
    return AxisScale{pels, AxisMapping::Binned, [=](std::int32_t p) {
                         return low * std::pow(10.0L, static_cast<long double>(p) * decades / pels);
                     }};
}

// The rows per decade decide which powers fit 40 rows apart: 400 / 100 = 4 rows need every tenth
// power, 400 / 12 = 33 every second, and 400 / 1.5 = 267 leave room for 1, 2 and 5. For 0.5 over
// 0.3, log10(1.667) × 267 = 59.2, so row 59.
struct LogCase {
    const char* name;
    long double low;
    long double decades;
    std::vector<std::int32_t> pels; // floor(log10(v / low) × pels / decades)
    std::vector<std::string> labels;
};

// 400 rows, ticks at least 40 apart.
const LogCase kLogCases[] = {
    {"1.5 decades: 1-2-5", 0.3L, 1.5L, {59, 139, 219, 325}, {"0.5", "1", "2", "5"}},
    {"12 decades: every second power",
     2e-4L,
     12.0L,
     {56, 123, 189, 256, 323, 389},
     {"0.01", "1", "100", "10000", "1e6", "1e8"}},
    {"100 decades: every tenth power",
     3e-51L,
     100.0L,
     {2, 42, 82, 122, 162, 202, 242, 282, 322, 362},
     {"1e-50", "1e-40", "1e-30", "1e-20", "1e-10", "1", "1e10", "1e20", "1e30", "1e40"}},
};

TEST(LogAxisTicksTest, PowersOfTenAsTheDecadesLeaveRoom)
{
    for (const LogCase& c : kLogCases) {
        SCOPED_TRACE(c.name);
        const std::vector<AxisTick> ticks = logAxisTicks(logRows(c.low, c.decades, 400), 40);
        std::vector<std::int32_t> pels;
        std::vector<std::string> labels;
        for (const AxisTick& tick : ticks) {
            pels.push_back(tick.pel);
            labels.push_back(tick.label);
        }
        EXPECT_EQ(pels, c.pels);
        EXPECT_EQ(labels, c.labels);
    }
}

// Within a decade that holds fewer than two of 1, 2, 5 the axis is ticked
// as a linear one; so is one whose values are not positive.
TEST(LogAxisTicksTest, LinearTicksWhereTooFewPowersFit)
{
    // The values run from 0.6 to 0.9, where none of 1, 2, 5 times a power of ten lies.
    const AxisScale narrow = logRows(0.6L, std::log10(1.5L), 400);
    const std::vector<AxisTick> ticks = logAxisTicks(narrow, 40);
    const std::vector<AxisTick> linear = axisTicks(narrow, 40);
    // Without this, two empty lists would pass as equal.
    ASSERT_GE(linear.size(), 2u);
    ASSERT_EQ(ticks.size(), linear.size());
    for (std::size_t i = 0; i < ticks.size(); ++i) {
        EXPECT_EQ(ticks[i].pel, linear[i].pel);
        EXPECT_EQ(ticks[i].label, linear[i].label);
    }
    // Row 0 holds the value 0, which has no logarithm.
    const AxisScale fromZero{200, AxisMapping::Binned, [](std::int32_t p) { return p / 200.0L; }};
    EXPECT_EQ(logAxisTicks(fromZero, 40).size(), axisTicks(fromZero, 40).size());
}

TEST(LogAxisTicksTest, LabelsFixedNearOneElseWithExponent)
{
    // Exponents -4 to 4 are written out, -5 and 5 no longer. Mantissa and exponent come as
    // separate integers, so 2e-3000, far below the range of a double, can be labelled without
    // forming the value.
    const struct {
        int mantissa;
        long exponent;
        const char* label;
    } labels[] = {{1, 0, "1"},     {2, -1, "0.2"}, {5, -4, "0.0005"}, {1, -5, "1e-5"},
                  {2, 4, "20000"}, {5, 5, "5e5"},  {1, 300, "1e300"}, {2, -3000, "2e-3000"}};
    for (const auto& c : labels)
        EXPECT_EQ(logTickLabel(c.mantissa, c.exponent), c.label);
}

} // namespace
