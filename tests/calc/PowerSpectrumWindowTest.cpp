// The power spectrum picture pel by pel against the written algorithm,
// computed here independently with plain loops, on both scales.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <set>
#include <utility>
#include <vector>

#include "calc/spectrum/PowerSpectrumWindow.h"
#include "platform/dos/DosApi.h"
#include "platform/gpi/GpiApi.h"
#include "platform/win/DialogApi.h"
#include "support/AppFixture.h"
#include "support/PictureCompare.h"

namespace {

struct SpectrumCase {
    const char* name;
    long double lambda;
    std::int32_t iterations;
    std::int32_t kStart;
    std::int32_t kEnd;
    std::int32_t logarithmic;
};

void PrintTo(const SpectrumCase& c, std::ostream* out)
{
    *out << c.name;
}

long double truncated(long double v)
{
    return std::isfinite(v) ? std::trunc(v) : 0.0L;
}

// The set pels (column, row) of a 60 x 50 picture of the case.
PelSet referencePels(const SpectrumCase& c)
{
    const long double sqrt5 = std::sqrt(5.0L);
    long double x = (sqrt5 - 1.0L) / 2.0L;
    std::vector<long double> orbit(c.iterations + 1);
    orbit[0] = x;
    for (int n = 1; n <= c.iterations; ++n)
        orbit[n] = c.lambda * orbit[n - 1] * (1.0L - orbit[n - 1]);
    const long double twoPi = 6.283185307179586;
    std::vector<long double> s;
    long double maxS = 0.0L;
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
        if (power != 0 && power < minS)
            minS = power;
    }
    const long double xScale = 60.0L / (c.kEnd - c.kStart);
    PelSet pels;
    for (std::size_t j = 0; j < s.size(); ++j) {
        long double row;
        if (c.logarithmic == 0) {
            row = s[j] * ((50 - 1) / maxS);
        } else {
            if (s[j] == 0)
                continue;
            row = (logl(s[j]) - logl(minS)) * ((50 - 1) / (logl(maxS) - logl(minS)));
        }
        long column = static_cast<long>(truncated(j * xScale));
        long r = static_cast<long>(truncated(row));
        if (column >= 0 && column < 60 && r >= 0 && r < 50)
            pels.insert({column, r});
    }
    return pels;
}

class PowerSpectrumPictureTest : public AppFixture, public ::testing::WithParamInterface<SpectrumCase> {};

TEST_P(PowerSpectrumPictureTest, PelsMatchTheDirectSum)
{
    const SpectrumCase& c = GetParam();
    startApp();
    auto* record = new PowerSpectrumParams();
    record->lambda = c.lambda;
    record->iterations = c.iterations;
    record->kStart = c.kStart;
    record->kEnd = c.kEnd;
    record->logarithmic = c.logarithmic;
    record->resolutionX = 60;
    record->resolutionY = 50;
    beginThread(PowerSpectrumWindow::runWindowThread, PowerSpectrumWindow::WINDOW_STACK, record);
    ASSERT_TRUE(driver->waitDialog("Power Spectrum", 5000));
    driver->press(DID_OK);
    HWND frame = plotFrames().front();
    ASSERT_TRUE(waitFinished(frame));
    const PelSet expected = referencePels(c);
    EXPECT_TRUE(picturesMatch(plotOf(frame)->picture->bitmap, 60, 50, expected));
    EXPECT_FALSE(expected.empty());
    closeAndExpectExit(0);
}

const SpectrumCase cases[] = {
    {"ChaoticLinear", 4.0L, 200, 1, 90, 0},
    {"ChaoticLogarithmic", 4.0L, 200, 1, 90, 1},
    {"ZeroFrequencyDominates", 3.2L, 120, 0, 70, 0},
    {"PeriodTwoLogarithmic", 3.2L, 120, 0, 70, 1},
};

INSTANTIATE_TEST_SUITE_P(Scales, PowerSpectrumPictureTest, ::testing::ValuesIn(cases),
                         [](const ::testing::TestParamInfo<SpectrumCase>& info) { return info.param.name; });

} // namespace
