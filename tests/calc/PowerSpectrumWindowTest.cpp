// The power spectrum picture pel by pel against the written algorithm,
// computed here independently with plain loops, on both scales.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <vector>

#include "calc/spectrum/PowerSpectrumWindow.h"
#include "platform/dos/DosApi.h"
#include "platform/win/DialogApi.h"
#include "support/AppFixture.h"
#include "support/PictureCompare.h"

namespace {

// One parameter set drives both the window's record and the reference sum, so the two can't drift
// apart. The frequency range includes both ends, so kStart == kEnd means one frequency, not none.
struct SpectrumCase {
    const char* name;
    long double lambda;
    long double x0;
    std::int32_t iterations;
    std::int32_t kStart;
    std::int32_t kEnd;
    std::int32_t logarithmic;
    long width;
    long height;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// SpectrumCase; failures then print the case name instead of the raw bytes.
void PrintTo(const SpectrumCase& c, std::ostream* out)
{
    *out << c.name;
}

// trunc toward zero; a value that is not finite gives 0.
long truncated(long double v)
{
    // Converting an infinity or NaN to long is undefined, so the test has to come before the cast.
    // The zero is also a wanted result: 0 times an infinite scale is NaN and so lands in column or
    // row 0.
    return std::isfinite(v) ? static_cast<long>(std::trunc(v)) : 0;
}

long double goldenMean()
{
    return (std::sqrt(5.0L) - 1.0L) / 2.0L;
}

// The set pels of the case's picture.
PelSet referencePels(const SpectrumCase& c)
{
    // The orbit includes x0, so 120 iterations give 121 values; the same iterations + 1 is the
    // divisor of the angle below.
    std::vector<long double> orbit(c.iterations + 1);
    orbit[0] = c.x0;
    for (int n = 1; n <= c.iterations; ++n)
        orbit[n] = c.lambda * orbit[n - 1] * (1.0L - orbit[n - 1]);
    // The literal has no L suffix, so it is rounded to double before it is widened. Adding the
    // suffix could change the angles slightly and move a value across a truncation boundary.
    const long double twoPi = 6.283185307179586;
    std::vector<long double> s;
    long double maxS = 0.0L;
    // With all powers zero this start value survives while maxS stays 0, so the equality test
    // below doesn't fire and the logarithmic loop skips each frequency instead.
    long double minS = 1569325055.0L;
    for (int k = c.kStart; k <= c.kEnd; ++k) {
        long double re = 0.0L;
        long double im = 0.0L;
        for (int n = 0; n <= c.iterations; ++n) {
            long double a = ((n * twoPi) * k) / (c.iterations + 1);
            re = re + orbit[n] * cosl(a);
            im = im - orbit[n] * sinl(a);
        }
        long double power = im * im + re * re;
        s.push_back(power);
        maxS = power > maxS ? power : maxS;
        // Zero powers are kept out of the minimum because its logarithm is the lower end of the
        // logarithmic scale.
        if (power != 0 && power < minS)
            minS = power;
    }
    PelSet pels;
    // Equal extremes would make the logarithmic scale divide by zero; the expected picture is then
    // empty.
    if (c.logarithmic == 1 && maxS == minS)
        return pels;
    // The divisor is the distance between the end frequencies, not their number, so the last one
    // maps to the width itself, give or take rounding, and is dropped by the range check if it
    // reaches it. With kStart == kEnd the scale is infinite, and j = 0 gives NaN and so column 0.
    const long double xScale = static_cast<long double>(c.width) / (c.kEnd - c.kStart);
    for (std::size_t j = 0; j < s.size(); ++j) {
        long double row;
        if (c.logarithmic == 0) {
            // The largest power lands on row height - 1, up to rounding. If all are zero, 49 / 0
            // is infinite, 0 times that is NaN, and each frequency sets row 0.
            row = s[j] * ((c.height - 1) / maxS);
        } else {
            if (s[j] == 0)
                continue;
            row = (logl(s[j]) - logl(minS)) * ((c.height - 1) / (logl(maxS) - logl(minS)));
        }
        const long column = truncated(j * xScale);
        const long r = truncated(row);
        if (column >= 0 && column < c.width && r >= 0 && r < c.height)
            pels.insert({column, r});
    }
    return pels;
}

class PowerSpectrumPictureTest : public AppFixture, public ::testing::WithParamInterface<SpectrumCase> {};

TEST_P(PowerSpectrumPictureTest, PelsMatchTheDirectSum)
{
    const SpectrumCase& c = GetParam();
    startApp();
    auto* record = new PowerSpectrumParams{.lambda = c.lambda,
                                           .x0 = c.x0,
                                           .iterations = c.iterations,
                                           .kStart = c.kStart,
                                           .kEnd = c.kEnd,
                                           .logarithmic = c.logarithmic,
                                           .resolutionX = static_cast<std::int32_t>(c.width),
                                           .resolutionY = static_cast<std::int32_t>(c.height)};
    beginThread(PowerSpectrumWindow::runWindowThread, PowerSpectrumWindow::WINDOW_STACK, record);
    ASSERT_TRUE(driver->waitDialog("Power Spectrum", 30000));
    driver->press(DID_OK);
    // A refused case has to end the test here, because the next line takes front() of the frame
    // list and needs a plot frame to exist.
    ASSERT_TRUE(driver->noDialog()) << "the OK test refused the case";
    HWND frame = plotFrames().front();
    ASSERT_TRUE(waitFinished(frame, 30000));
    EXPECT_TRUE(picturesMatch(plotOf(frame)->picture->bitmap, c.width, c.height, referencePels(c)));
    closeAndExpectExit(0);
}

const long double golden = goldenMean();

const SpectrumCase cases[] = {
    {"Defaults", 4.0L, golden, 1000, 1, 1000, 0, 400, 400},
    {"LogarithmicFromZero", 4.0L, golden, 1000, 0, 999, 1, 400, 400},
    {"ZeroFrequencyDominates", 3.2L, golden, 120, 0, 70, 0, 60, 50},
    {"PeriodTwoLogarithmic", 3.2L, golden, 120, 0, 70, 1, 60, 50},
    {"OneFrequencyInColumnZero", 4.0L, golden, 200, 7, 7, 0, 60, 50},
    {"AllPowersZeroLinear", 4.0L, 0.0L, 200, 1, 90, 0, 60, 50},
    {"AllPowersZeroLogarithmic", 4.0L, 0.0L, 200, 1, 90, 1, 60, 50},
};

// The case names become part of the test names, so they have to be unique and made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Scales, PowerSpectrumPictureTest, ::testing::ValuesIn(cases),
                         [](const ::testing::TestParamInfo<SpectrumCase>& info) { return info.param.name; });

} // namespace
