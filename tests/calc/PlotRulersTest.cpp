// The rulers of each analysis window against the closed forms of its
// pels: every tick sits at the pel that holds its label's value (the
// nearest pel of a sampled axis, the interval of a binned one), and the
// labels are evenly spaced.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "calc/autocorrelation/AutocorrelationRulers.h"
#include "calc/bifurcation/BifurcationRulers.h"
#include "calc/construction/ConstructionRulers.h"
#include "calc/density/DensityRulers.h"
#include "calc/liapunov/LiapunovRulers.h"
#include "calc/mandelbrot/MandelbrotRulers.h"
#include "calc/spectrum/SpectrumReadout.h"
#include "calc/spectrum/SpectrumRulers.h"

namespace {

// An axis whose pel p shows origin + p × step.
struct LinearAxis {
    const char* name;
    bool sampled;
    long double origin;
    long double step;
    LONG pels;
};

struct RulerCase {
    const char* what;
    FrameRulers rulers;
    LinearAxis horizontal;
    LinearAxis vertical;
};

MandelbrotViewport zoomedViewport()
{
    MandelbrotViewport viewport;
    viewport.xMin = -0.75L;
    viewport.xMax = -0.7499L;
    viewport.yMin = 0.1L;
    viewport.yMax = 0.1001L;
    viewport.width = 301;
    viewport.height = 201;
    return viewport;
}

BifurcationInput clippedDiagram()
{
    BifurcationInput input;
    input.lambdaMin = 3.5L;
    input.lambdaStep = 0.5L / 250;
    input.clipFrom = 0.3L;
    input.clipTo = 0.9L;
    return input;
}

std::vector<RulerCase> cases()
{
    const MandelbrotViewport zoom = zoomedViewport();
    const BifurcationInput clipped = clippedDiagram();
    return {
        {"default diagram",
         bifurcationRulers(BifurcationInput{}, 200, 200),
         {"lambda", true, 1.0L, 3.0L / 200, 200},
         {"x", false, 0.0L, 1.0L / 200, 200}},
        {"clipped diagram",
         bifurcationRulers(clipped, 250, 200),
         {"lambda", true, 3.5L, 0.5L / 250, 250},
         {"x", false, 0.3L, 0.6L / 200, 200}},
        {"Liapunov exponents",
         liapunovRulers(LiapunovInput{}, 400, 400),
         {"lambda", true, 1.0L, 3.0L / 400, 400},
         {"L", false, -3.0L, 6.0L / 400, 400}},
        {"autocorrelation",
         autocorrelationRulers(AutocorrelationInput{}, 400, 400),
         {"lag", true, 0.0L, 1.0L, 400},
         {"C", false, -1.0L, 1.0L / 200, 400}},
        {"cobweb square",
         constructionRulers(300, 300),
         {"x", false, 0.0L, 1.0L / 300, 300},
         {"f(x)", false, 0.0L, 1.0L / 300, 300}},
        {"Mandelbrot set",
         mandelbrotRulers(MandelbrotViewport{}, 400, 400),
         {"a", true, -2.5L, 4.0L / 400, 400},
         {"b", true, -1.5L, 3.0L / 400, 400}},
        {"Mandelbrot zoom",
         mandelbrotRulers(zoom, 301, 201),
         {"a", true, -0.75L, 1e-4L / 301, 301},
         {"b", true, 0.1L, 1e-4L / 201, 201}},
        {"density before the count",
         densityRulers(InvariantDensityInput{}, 0, 400, 400),
         {"x", false, 0.0L, 1.0L / 400, 400},
         {"density", false, 0.0L, 0.0L, 400}},
    };
}

long double valueOf(const RulerTick& tick)
{
    return std::strtold(tick.label.c_str(), nullptr);
}

void expectAxis(const RulerAxis& axis, const LinearAxis& expected)
{
    EXPECT_EQ(axis.name, expected.name);
    if (expected.step == 0.0L) {
        EXPECT_TRUE(axis.ticks.empty()) << "no values on this axis yet";
        return;
    }
    ASSERT_GE(axis.ticks.size(), 2u) << expected.name;
    const long double spacing = valueOf(axis.ticks[1]) - valueOf(axis.ticks[0]);
    for (std::size_t i = 0; i < axis.ticks.size(); ++i) {
        const RulerTick& tick = axis.ticks[i];
        SCOPED_TRACE(std::string(expected.name) + " " + tick.label);
        const long double v = valueOf(tick);
        const long double at = (v - expected.origin) / expected.step; // in pels
        // A value on the edge between two binned pels falls into either, as
        // the rounding of the calculation's row rule decides.
        const long double slack = 1e-9L;
        if (expected.sampled) {
            EXPECT_NEAR(static_cast<double>(at), static_cast<double>(tick.pel), 0.5 + 1e-6);
        } else {
            const LONG above = static_cast<LONG>(std::floor(at + slack));
            const LONG below = static_cast<LONG>(std::floor(at - slack));
            EXPECT_TRUE(tick.pel == above || tick.pel == below) << "at pel " << static_cast<double>(at);
        }
        // A binned axis ends at its last pel's upper edge, a sampled one
        // half a pel past its last pel.
        const double end = expected.pels - (expected.sampled ? 0.5 : 0.0);
        EXPECT_LT(static_cast<double>(at), end - 1e-6) << "past the picture's last pel";
        if (i > 0) {
            EXPECT_NEAR(static_cast<double>((v - valueOf(axis.ticks[i - 1])) / spacing), 1.0, 1e-9);
        }
    }
}

TEST(PlotRulersTest, TicksSitAtThePelsThatHoldTheirValues)
{
    for (const RulerCase& c : cases()) {
        SCOPED_TRACE(c.what);
        expectAxis(c.rulers.horizontal, c.horizontal);
        expectAxis(c.rulers.vertical, c.vertical);
    }
}

// The spectrum's power axis comes with its scaling; frequency indices are
// whole numbers.
TEST(PlotRulersTest, SpectrumPowersOnceScaled)
{
    const PowerSpectrumInput input;
    const FrameRulers unscaled = spectrumRulers(input, SpectrumScaling{}, 400, 400);
    EXPECT_EQ(unscaled.horizontal.name, "k");
    EXPECT_TRUE(unscaled.vertical.ticks.empty());
    ASSERT_GE(unscaled.horizontal.ticks.size(), 2u);
    for (const RulerTick& tick : unscaled.horizontal.ticks)
        EXPECT_EQ(tick.label.find('.'), std::string::npos) << tick.label;
    const SpectrumScaling linear{SpectrumDrawing::Linear, 400.0L / 0.5L, 0.0L};
    const FrameRulers scaled = spectrumRulers(input, linear, 400, 400);
    ASSERT_GE(scaled.vertical.ticks.size(), 2u);
    for (const RulerTick& tick : scaled.vertical.ticks)
        EXPECT_EQ(static_cast<LONG>(std::floor(valueOf(tick) * linear.yScale + 1e-9L)), tick.pel) << tick.label;
}

// A logarithmic spectrum: the power ticks at powers of ten, each at the
// row whose readout holds it (the row's least power at or below it, the
// next row's above it).
TEST(PlotRulersTest, LogarithmicSpectrumPowersAtDecades)
{
    const PowerSpectrumInput input;
    const long double lnMinS = std::log(2e-4L);
    const SpectrumScaling logarithmic{SpectrumDrawing::Logarithmic, 400.0L / (12.0L * std::log(10.0L)), lnMinS};
    const FrameRulers rulers = spectrumRulers(input, logarithmic, 400, 400);
    std::vector<std::string> labels;
    for (const RulerTick& tick : rulers.vertical.ticks) {
        labels.push_back(tick.label);
        const long double v = valueOf(tick);
        const PowerSpectrumPlan plan = planPowerSpectrum(input);
        const SpectrumPlace at = spectrumPlace(plan, logarithmic, 0, tick.pel);
        const SpectrumPlace above = spectrumPlace(plan, logarithmic, 0, tick.pel + 1);
        ASSERT_TRUE(at.power && above.power);
        EXPECT_LE(*at.power, v) << tick.label;
        EXPECT_GT(*above.power, v) << tick.label;
    }
    EXPECT_EQ(labels, (std::vector<std::string>{"0.01", "1", "100", "10000", "1e6", "1e8"}));
}

} // namespace
