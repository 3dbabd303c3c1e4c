// Each calculation's readout of a picture pel: the text at known pels of
// pictures whose scales are exact in binary (so the expected numbers follow
// from the written mapping by hand), and, for the bifurcation diagram, every
// pel against the values its kernel computes for it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <optional>
#include <utility>
#include <string>

#include "calc/autocorrelation/AutocorrelationReadout.h"
#include "calc/bifurcation/BifurcationReadout.h"
#include "calc/common/PixelConversion.h"
#include "calc/construction/ConstructionReadout.h"
#include "calc/density/DensityReadout.h"
#include "calc/liapunov/LiapunovReadout.h"
#include "calc/mandelbrot/MandelbrotReadout.h"
#include "calc/spectrum/SpectrumReadout.h"
#include "dialogs/NumberText.h"
#include "numeric/BigFloat.h"

namespace {

BifurcationInput clippedDiagram()
{
    BifurcationInput input;
    input.lambdaMin = 3.5L;
    input.lambdaMax = 4.0L;
    input.lambdaStep = 0.5L / 500;
    input.clipFrom = 0.25L;
    input.clipTo = 0.75L;
    input.resolutionY = 500;
    return input;
}

LiapunovInput binaryLiapunov()
{
    LiapunovInput input;
    input.lambdaMin = 2.0L;
    input.lambdaMax = 4.0L;
    input.lambdaStep = 2.0L / 256;
    input.clipFrom = -2.0L;
    input.clipTo = 2.0L;
    input.resolutionY = 256;
    return input;
}

PowerSpectrumInput spectrum401()
{
    PowerSpectrumInput input;
    input.kStart = 1;
    input.kEnd = 401;
    input.resolutionX = 400;
    return input;
}

InvariantDensityInput binaryDensity()
{
    InvariantDensityInput input;
    input.binWidth = 1.0L / 256;
    input.iterations = 1023;
    input.resolutionY = 256;
    return input;
}

MandelbrotViewport binaryViewport()
{
    return MandelbrotViewport{.xMin = -2.0L, .xMax = 2.0L, .yMin = -1.0L, .yMax = 1.0L, .width = 256, .height = 128};
}

struct ReadoutCase {
    const char* name;
    std::function<std::string()> readout;
    const char* text;
};

const ReadoutCase kReadoutCases[] = {
    // lambda 1 + 100 × 0.015 rounded at 2 decimals; row 100 of 200 is x = 0.5.
    {"default diagram", [] { return bifurcationReadout(BifurcationInput{}, 100, 100); }, "lambda = 2.50   x = 0.500"},
    {"default diagram, corner pel", [] { return bifurcationReadout(BifurcationInput{}, 0, 0); },
     "lambda = 1.00   x = 0.000"},
    // Clipped: x = clipFrom + row × (clipTo − clipFrom) / H; steps 0.001.
    {"clipped diagram", [] { return bifurcationReadout(clippedDiagram(), 250, 250); }, "lambda = 3.7500   x = 0.5000"},
    // Rows trunc((L + 2) × 64): row 160 is L = 0.5, row 0 is L = −2.
    {"Liapunov exponent", [] { return liapunovReadout(binaryLiapunov(), 64, 160); }, "lambda = 2.500   L = 0.50"},
    {"Liapunov exponent, bottom row", [] { return liapunovReadout(binaryLiapunov(), 0, 0); },
     "lambda = 2.000   L = -2.00"},
    // One column per frequency: column 100 is k = 101; rows S × 0.5.
    {"spectrum, linear",
     [] {
         return spectrumReadout(spectrum401(), SpectrumScaling{SpectrumDrawing::Linear, 0.5L, 0.0L}, 100, 100);
     },
     "k = 101   power = 200"},
    // Rows trunc(ln S × 10): row 23 begins at e^2.3 = 9.97…, one pel 1.05
    // wide, so no decimals, and 10 is the least integer in the row.
    {"spectrum, logarithmic",
     [] {
         return spectrumReadout(spectrum401(), SpectrumScaling{SpectrumDrawing::Logarithmic, 10.0L, 0.0L}, 100, 23);
     },
     "k = 101   power = 10"},
    {"spectrum before its scale is known", [] { return spectrumReadout(spectrum401(), SpectrumScaling{}, 100, 23); },
     "k = 101"},
    // Two frequencies per column: column 100 holds j = 200 and 201.
    {"spectrum, two frequencies per column",
     [] {
         PowerSpectrumInput input = spectrum401();
         input.kEnd = 801;
         return spectrumReadout(input, SpectrumScaling{}, 100, 0);
     },
     "k = 201"},
    // Two columns per frequency: column 101 holds none, its edge is j = 50.5.
    {"spectrum, a column between frequencies",
     [] {
         PowerSpectrumInput input = spectrum401();
         input.kEnd = 201;
         return spectrumReadout(input, SpectrumScaling{}, 101, 0);
     },
     "k = 51.5"},
    // Bin 64 of 1/256 is x = 0.25; s = 256 / 128 = 2, row 100 is count 50,
    // density 50 / (1024 × 1/256) = 12.5.
    {"invariant density", [] { return densityReadout(binaryDensity(), 128, 64, 100); }, "x = 0.250   density = 12.5"},
    {"invariant density before counting", [] { return densityReadout(binaryDensity(), 0, 64, 100); }, "x = 0.250"},
    // Rows trunc((1 + C) × 200): row 300 is C = 0.5.
    {"autocorrelation", [] { return autocorrelationReadout(AutocorrelationInput{}, 17, 300); }, "lag = 17   C = 0.500"},
    {"autocorrelation, bottom row", [] { return autocorrelationReadout(AutocorrelationInput{}, 0, 0); },
     "lag = 0   C = -1.000"},
    // Pel x is the zoom's corner −2 + (x / 256) × 4, likewise y: steps of 1/64.
    {"Mandelbrot, negative imaginary part", [] { return mandelbrotReadout(binaryViewport(), 128, 32); },
     "c = 0.00 - 0.50i"},
    {"Mandelbrot, positive imaginary part", [] { return mandelbrotReadout(binaryViewport(), 160, 96); },
     "c = 0.50 + 0.50i"},
    {"graphic construction", [] { return constructionReadout(400, 400, 100, 300); }, "x = 0.250   y = 0.750"},
};

TEST(PelReadout, KnownPelsOfEachCalculation)
{
    for (const ReadoutCase& c : kReadoutCases)
        EXPECT_EQ(c.readout(), c.text) << c.name;
}

long double readBack(const std::string& text, const std::string& label)
{
    const std::size_t at = text.find(label + " = ");
    EXPECT_NE(at, std::string::npos) << text;
    return std::strtold(text.c_str() + at + label.size() + 3, nullptr);
}

// Every pel of the default diagram and of a diagram with an inexact scale:
// the lambda shown is the column's lambda as the sweep accumulates it,
// within half a unit of its last decimal (less than half a column), and the
// x shown lies in the row by the kernel's rule trunc(x × yScale).
TEST(PelReadout, EveryDiagramPelReadsAsTheKernelComputesIt)
{
    BifurcationInput odd;
    odd.lambdaMin = 2.9L;
    odd.lambdaMax = 3.7L;
    odd.lambdaStep = 0.8L / 300;
    odd.resolutionY = 333;
    for (const BifurcationInput& input : {BifurcationInput{}, odd, clippedDiagram()}) {
        const BifurcationPlan plan = planBifurcation(input);
        // The fewest decimals d with 10^-d below the step.
        const long double unit = std::pow(10.0L, -(std::floor(-std::log10(input.lambdaStep)) + 1));
        const std::vector<long double> lambdas =
            lambdaColumns(input.lambdaMin, input.lambdaMax, input.lambdaStep, LambdaBound::AtOrBelowMax);
        for (std::int32_t column = 0; column < plan.width; ++column) {
            for (std::int32_t row = 0; row < plan.height; row += 7) {
                const std::string text = bifurcationReadout(input, column, row);
                const long double lambda = readBack(text, "lambda");
                ASSERT_LE(std::fabs(lambda - lambdas[static_cast<std::size_t>(column)]), unit / 2 * 1.0001L)
                    << text << " column " << column;
                const long double x = readBack(text, "x");
                const long double shifted = plan.variant == ClipVariant::Unclipped ? x : x - input.clipFrom;
                ASSERT_EQ(toPixel(shifted * plan.yScale), row) << text << " row " << row;
            }
        }
    }
}

// The readout of a pel and the zoom dialog's values for a box from that
// pel agree in every digit the readout shows: a and b are the dialog's
// xMin and yMin cut after the readout's decimals.
TEST(PelReadout, MandelbrotPelReadsAsTheZoomFromItShows)
{
    const MandelbrotViewport views[] = {
        MandelbrotViewport{},
        MandelbrotViewport{.xMin = -0.75L, .xMax = -0.7L, .yMin = 0.1L, .yMax = 0.13L, .width = 333, .height = 250},
    };
    for (const MandelbrotViewport& view : views) {
        for (std::int32_t x = 0; x < view.width; x += 3) {
            const std::int32_t y = (x * 7) % view.height;
            const std::string text = mandelbrotReadout(view, x, y);
            const MandelbrotViewport zoomed = zoomViewport(view, PixelBox{x, y, x + 1, y + 1});
            const std::size_t plus = text.find(text.find(" - ") != std::string::npos ? " - " : " + ");
            ASSERT_NE(plus, std::string::npos) << text;
            const std::string a = text.substr(4, plus - 4);
            std::string b = text.substr(plus + 3, text.size() - plus - 4);
            if (text.compare(plus, 3, " - ") == 0)
                b = "-" + b;
            ASSERT_EQ(formatExtended15(zoomed.xMin).rfind(a, 0), 0u) << text << " at " << x << "," << y;
            ASSERT_EQ(formatExtended15(zoomed.yMin).rfind(b, 0), 0u) << text << " at " << x << "," << y;
        }
    }
}

// The row's x is its lower edge: the kernel plots the edge into the row and
// the value just below it into the row beneath.
TEST(PelReadout, DiagramRowIsItsLowerEdge)
{
    BifurcationInput input;
    input.resolutionY = 333;
    const BifurcationPlan plan = planBifurcation(input);
    for (std::int32_t row = 1; row < plan.height; ++row) {
        const long double x = bifurcationPlace(plan, 0, row).x;
        ASSERT_EQ(toPixel(x * plan.yScale), row);
        ASSERT_EQ(toPixel(std::nextafter(x, -HUGE_VALL) * plan.yScale), row - 1);
    }
}

} // namespace

namespace {

// The readout of a deep view: each pel's corner from the exact texts, within
// a tenth of a step of xMin + (x / W)·(xMax − xMin) (likewise b), so that
// neighbouring pels read differently where long double cannot tell them
// apart; a view long double resolves reads out as written.
TEST(PelReadout, DeepPelsReadOutWithTheDigitsTheirStepNeeds)
{
    const DeepViewport deep{.xMin = "-0.00000000000000000000000004",
                            .xMax = "0.00000000000000000000000006",
                            .yMin = "0.99999999999999999999999996",
                            .yMax = "1.00000000000000000000000006",
                            .iterations = 500,
                            .width = 100,
                            .height = 100};
    ASSERT_TRUE(needsDeepCounting(deep));
    MandelbrotViewport eighty;
    ASSERT_TRUE(readRealText(deep.xMin, eighty.xMin) && readRealText(deep.xMax, eighty.xMax) &&
                readRealText(deep.yMin, eighty.yMin) && readRealText(deep.yMax, eighty.yMax));
    eighty.width = eighty.height = 100;
    const long precision = 256;
    std::string previous;
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{1, 1}, std::pair{37, 62}, std::pair{99, 99}}) {
        const std::string text = mandelbrotReadout(deep, eighty, x, y);
        EXPECT_NE(text, previous);
        previous = text;
        const std::size_t sign = text.find(text.find(" - ") != std::string::npos ? " - " : " + ");
        ASSERT_EQ(text.rfind("c = ", 0), 0u) << text;
        const std::string a = text.substr(4, sign - 4);
        const std::string b = text.substr(sign + 3, text.size() - sign - 4);
        const std::optional<BigFloat> readA = BigFloat::fromDecimalText(a, precision);
        const std::optional<BigFloat> readB = BigFloat::fromDecimalText(b, precision);
        ASSERT_TRUE(readA && readB) << text;
        // a − (−4e-26 + x·1e-27) and b − (1 − 4e-26 + y·1e-27), in steps.
        BigFloat expected(precision);
        mpfr_set_si(expected.get(), x - 40, MPFR_RNDN);
        mpfr_mul_d(expected.get(), expected.get(), 1e-27, MPFR_RNDN);
        mpfr_sub(expected.get(), readA->get(), expected.get(), MPFR_RNDN);
        EXPECT_LT(std::fabs(mpfr_get_d(expected.get(), MPFR_RNDN)) / 1e-27, 0.1) << text;
        mpfr_set_si(expected.get(), y - 40, MPFR_RNDN);
        mpfr_mul_d(expected.get(), expected.get(), 1e-27, MPFR_RNDN);
        mpfr_add_ui(expected.get(), expected.get(), 1, MPFR_RNDN);
        mpfr_sub(expected.get(), readB->get(), expected.get(), MPFR_RNDN);
        EXPECT_LT(std::fabs(mpfr_get_d(expected.get(), MPFR_RNDN)) / 1e-27, 0.1) << text;
    }
    const MandelbrotViewport resolved;
    EXPECT_EQ(mandelbrotReadout(DeepViewport{}, resolved, 37, 62), mandelbrotReadout(resolved, 37, 62));
}

} // namespace
