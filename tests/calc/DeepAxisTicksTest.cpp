// The rulers of Mandelbrot views past the reach of long double, from the
// bounds' exact texts: the ticks against tables computed by hand in
// decimal arithmetic, and each label within half a pel of the status
// readout at its pel.
#include "calc/mandelbrot/DeepAxisTicks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "calc/mandelbrot/MandelbrotReadout.h"
#include "calc/mandelbrot/MandelbrotRulers.h"
#include "dialogs/NumberText.h"
#include "numeric/BigFloat.h"

namespace {

// 3e-25 wide on 301 columns and 3e-25 high on 200 rows.
DeepViewport deepView()
{
    return DeepViewport{.xMin = "-0.7436447860000000000000000123",
                        .xMax = "-0.7436447859999999999999997123",
                        .yMin = "0.131824795",
                        .yMax = "0.1318247950000000000000003",
                        .iterations = 500,
                        .width = 301,
                        .height = 200};
}

MandelbrotViewport eightyBits(const DeepViewport& view)
{
    return *eightyBitViewport(view);
}

struct Expected {
    LONG pel;
    const char* label;
};

void expectTicks(const RulerAxis& axis, const std::vector<Expected>& expected)
{
    ASSERT_EQ(axis.ticks.size(), expected.size()) << axis.name;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(axis.ticks[i].pel, expected[i].pel) << axis.name << " " << i;
        EXPECT_EQ(axis.ticks[i].label, expected[i].label) << axis.name << " " << i;
    }
}

// Columns: step 5e-26 (a sixth of the 300 pels' span rounded up to
// 1-2-5), the first multiple 1.23e-26 above xMin at pel 12.34, then every
// 50.17 pels. Rows: step 1e-25 (199 pels / 5), 66.67 pels apart.
TEST(DeepRulersTest, MultiplesOfTheStepFromTheExactTexts)
{
    const DeepViewport view = deepView();
    ASSERT_TRUE(needsDeepCounting(view));
    const FrameRulers rulers = mandelbrotRulers(view, eightyBits(view), view.width, view.height);
    EXPECT_EQ(rulers.horizontal.name, "a");
    EXPECT_EQ(rulers.vertical.name, "b");
    expectTicks(rulers.horizontal,
                {{12, "-0.74364478600000000000000000"},
                 {63, "-0.74364478599999999999999995"},
                 {113, "-0.74364478599999999999999990"},
                 {163, "-0.74364478599999999999999985"},
                 {213, "-0.74364478599999999999999980"},
                 {263, "-0.74364478599999999999999975"}});
    expectTicks(rulers.vertical,
                {{0, "0.1318247950000000000000000"},
                 {67, "0.1318247950000000000000001"},
                 {133, "0.1318247950000000000000002"}});
}

// The readout at a tick's pel names that pel's corner; the label lies
// within half a pel of it (and the readout's last digit).
TEST(DeepRulersTest, LabelsMatchTheReadoutAtTheirPels)
{
    const DeepViewport view = deepView();
    const FrameRulers rulers = mandelbrotRulers(view, eightyBits(view), view.width, view.height);
    constexpr long kBits = 256;
    auto value = [](const std::string& text) { return *BigFloat::fromDecimalText(text, kBits); };
    auto pelsApart = [&](const std::string& a, const std::string& b, const std::string& from, const std::string& to,
                         std::int32_t pels) {
        BigFloat difference(kBits);
        mpfr_sub(difference.get(), value(a).get(), value(b).get(), MPFR_RNDN);
        BigFloat pel(kBits);
        mpfr_sub(pel.get(), value(to).get(), value(from).get(), MPFR_RNDN);
        mpfr_div_si(pel.get(), pel.get(), pels, MPFR_RNDN);
        mpfr_div(difference.get(), difference.get(), pel.get(), MPFR_RNDN);
        return difference.toLongDouble();
    };
    for (const RulerTick& tick : rulers.horizontal.ticks) {
        const std::optional<PelCornerTexts> corner = pelCornerTexts(view, tick.pel, 0);
        ASSERT_TRUE(corner);
        const std::string readout = mandelbrotReadout(view, eightyBits(view), tick.pel, 0);
        EXPECT_EQ(readout.rfind("c = " + corner->a + " ", 0), 0u) << readout;
        EXPECT_LE(std::fabs(pelsApart(tick.label, corner->a, view.xMin, view.xMax, view.width)), 0.55L) << tick.label;
    }
    for (const RulerTick& tick : rulers.vertical.ticks) {
        const std::optional<PelCornerTexts> corner = pelCornerTexts(view, 0, tick.pel);
        ASSERT_TRUE(corner);
        EXPECT_LE(std::fabs(pelsApart(tick.label, corner->b, view.yMin, view.yMax, view.height)), 0.55L) << tick.label;
    }
}

// A view long double resolves keeps the rulers of its long double
// viewport.
TEST(DeepRulersTest, ShallowViewsKeepTheirRulers)
{
    const DeepViewport view{.xMin = "-0.75", .xMax = "-0.7499", .yMin = "0.1", .yMax = "0.1001"};
    ASSERT_FALSE(needsDeepCounting(view));
    const MandelbrotViewport viewport = eightyBits(view);
    EXPECT_EQ(mandelbrotRulers(view, viewport, 400, 400), mandelbrotRulers(viewport, 400, 400));
}

TEST(DeepRulersTest, LabelsInTheReadoutsNotation)
{
    const struct {
        const char* digits;
        long exponent;
        const char* label;
    } cases[] = {
        {"-74364478600000000000000000", -26, "-0.74364478600000000000000000"},
        {"5", -3, "0.005"},
        {"-5", -3, "-0.005"},
        {"120", 0, "120"},
        {"12", 2, "1200"},
        {"0", -40, "0"},
        {"25", -41, "2.5e-40"},
        {"-1", -35, "-1e-35"},
        {"1", -30, "0.000000000000000000000000000001"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(decimalTickLabel(c.digits, c.exponent), c.label) << c.digits << "e" << c.exponent;
}

// A view centred on 0 far down: the ticks straddle zero, labelled as the
// readout writes such small numbers.
TEST(DeepRulersTest, TicksAroundZeroFarDown)
{
    const std::vector<AxisTick> ticks = deepAxisTicks("-3e-40", "3e-40", 301, 50, 256);
    std::vector<std::string> labels;
    for (const AxisTick& tick : ticks)
        labels.push_back(tick.label);
    // 6e-40 over 301 pels: step 1e-40 at pels 0, 50.17, …
    EXPECT_EQ(labels, (std::vector<std::string>{"-3e-40", "-2e-40", "-1e-40", "0", "1e-40", "2e-40"}));
    ASSERT_EQ(ticks.size(), 6u);
    EXPECT_EQ(ticks[0].pel, 0);
    EXPECT_EQ(ticks[1].pel, 50);
    EXPECT_EQ(ticks[5].pel, 251);
    EXPECT_TRUE(deepAxisTicks("1", "0", 301, 50, 256).empty());
    EXPECT_TRUE(deepAxisTicks("x", "1", 301, 50, 256).empty());
}

} // namespace
