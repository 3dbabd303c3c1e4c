// The invariant density and autocorrelation pictures pel by pel against the
// written algorithms, computed here independently with plain loops.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <vector>

#include "calc/autocorrelation/AutocorrelationWindow.h"
#include "calc/density/InvariantDensityWindow.h"
#include "platform/dos/DosApi.h"
#include "platform/win/DialogApi.h"
#include "support/AppFixture.h"
#include "support/PictureCompare.h"

namespace {

// Compares two pictures of logistic map orbits with sets of pels computed by separate loops. One
// OrbitCase feeds both tests: its values fill the window's parameter record and also go to the
// reference function, and the finished bitmap must match the resulting set. The references keep
// their mix of long double and float and their order of operations, because truncating to a row
// can turn a tiny rounding difference into another pel.
struct OrbitCase {
    const char* name;
    long double lambda;
    long double clipFrom;
    long double clipTo;
    // From here on the members have defaults, so a case lists only what differs. This start value
    // is about 0.618.
    long double x0 = (std::sqrt(5.0L) - 1.0L) / 2.0L;
    long width = 60;
    long height = 51;
    int iterations = 2000;   // the density's N
    int correlation = 300;   // the autocorrelation's A and L
};

// googletest finds this by its name and prints the case's name in failure messages instead of its
// bytes.
void PrintTo(const OrbitCase& c, std::ostream* out)
{
    *out << c.name;
}

// Histogram of N + 1 iterates in W bins, each bin one point at
// trunc(count × float(H / max)).
PelSet densityReference(const OrbitCase& c)
{
    const long W = c.width;
    const long H = c.height;
    const long double bin = (c.clipTo - c.clipFrom) / W;
    // One counter more than there are bins: an iterate exactly on clipTo gives index W. It is
    // never drawn but still counts towards the maximum.
    std::vector<long> counts(W + 1, 0);
    long most = 0;
    long double x = c.x0;
    for (int i = 0; i <= c.iterations; ++i) {
        // Iterates before counting, so x0 itself is not in the histogram.
        x = c.lambda * x * (1.0L - x);
        if (c.clipFrom <= x && x <= c.clipTo) {
            long b = static_cast<long>(std::floor((x - c.clipFrom) / bin));
            most = std::max(most, ++counts[b]);
        }
    }
    PelSet pels;
    // Without an iterate in range there is nothing to draw, and the scale below would divide by
    // zero.
    if (most == 0)
        return pels;
    const float scale = static_cast<float>(static_cast<long double>(H) / most);
    for (long b = 0; b < W; ++b) {
        long row = static_cast<long>(counts[b] * static_cast<long double>(scale));
        // The fullest bin lands at about H, and the rounding of the float scale decides whether it
        // truncates to H, outside the picture, or to H - 1. An empty bin still sets its point on
        // row 0.
        if (row < H)
            pels.insert({b, row});
    }
    return pels;
}

// C(d) over t = 1 … 300 around the mean of 300 iterates, at row
// trunc((1 + C) × (H / 2)).
PelSet autocorrelationReference(const OrbitCase& c)
{
    const long W = c.width;
    const long H = c.height;
    const int a = c.correlation;
    const int l = c.correlation;
    long double x = c.x0;
    long double sum = 0.0L;
    for (int i = 0; i < a; ++i) {
        // The mean covers the iterates after x0, which are the values series[1] to series[a]
        // below.
        x = c.lambda * x * (1.0L - x);
        sum += x;
    }
    const long double mean = sum / a;
    // The largest index read is t + d = L + W - 1, for example 300 + 59 = 359 with 60 columns.
    std::vector<long double> series(l + W + 1);
    x = c.x0;
    for (auto& s : series) {
        s = x;
        x = c.lambda * x * (1.0L - x);
    }
    PelSet pels;
    // Any clip range other than 0 to 1 expects an empty picture, as in ChaoticUpperHalf and
    // NeverEntered.
    if (c.clipFrom != 0.0L || c.clipTo != 1.0L)
        return pels;
    for (long d = 0; d < W; ++d) {
        long double acc = 0.0L;
        for (int t = 1; t <= l; ++t)
            acc = acc + (series[t] - mean) * (series[t + d] - mean);
        long double cov = (1.0L / l) * acc;
        // H / 2 is an integer division: 51 rows give 25, so C = 0 falls on row 25 and C = 0.125 on
        // row 28 (28.125 truncated).
        pels.insert({d, static_cast<long>((1.0L + cov) * static_cast<long double>(H / 2))});
    }
    return pels;
}

class DensityAutocorrelationTest : public AppFixture, public ::testing::WithParamInterface<OrbitCase> {
protected:
    // Confirms the dialog and returns the finished picture's bitmap.
    HBITMAP finishedPicture(const char* dialogTitle)
    {
        EXPECT_TRUE(driver->waitDialog(dialogTitle, 30000));
        driver->press(DID_OK);
        HWND frame = plotFrames().front();
        EXPECT_TRUE(waitFinished(frame));
        // The handle comes from the open window's picture, so the tests compare it before they
        // close the application.
        return plotOf(frame)->picture->bitmap;
    }
};

TEST_P(DensityAutocorrelationTest, DensityMatchesTheHistogram)
{
    const OrbitCase& c = GetParam();
    startApp();
    auto* record = new InvariantDensityParams{.lambda = c.lambda,
                                              .x0 = c.x0,
                                              .resolutionX = static_cast<std::int32_t>(c.width),
                                              .resolutionY = static_cast<std::int32_t>(c.height),
                                              .iterations = c.iterations,
                                              .clipFrom = c.clipFrom,
                                              .clipTo = c.clipTo};
    beginThread(InvariantDensityWindow::runWindowThread, 128000, record);
    EXPECT_TRUE(picturesMatch(finishedPicture("Invariante Dichte"), c.width, c.height, densityReference(c)));
    closeAndExpectExit(0);
}

TEST_P(DensityAutocorrelationTest, AutocorrelationMatchesTheDirectSum)
{
    const OrbitCase& c = GetParam();
    startApp();
    // Both iteration counts get the same value, matching the reference, where A and L are equal.
    auto* record = new AutocorrelationParams{.lambda = c.lambda,
                                             .x0 = c.x0,
                                             .averagingIterations = c.correlation,
                                             .correlationIterations = c.correlation,
                                             .resolutionX = static_cast<std::int32_t>(c.width),
                                             .resolutionY = static_cast<std::int32_t>(c.height),
                                             .clipFrom = c.clipFrom,
                                             .clipTo = c.clipTo};
    beginThread(AutocorrelationWindow::runWindowThread, 128000, record);
    EXPECT_TRUE(picturesMatch(finishedPicture("Autokorrelation"), c.width, c.height, autocorrelationReference(c)));
    closeAndExpectExit(0);
}

// NeverEntered works because an iterate cannot exceed lambda/4, here 0.8, which is below its
// clipFrom of 0.9. PeriodTwoOddRows has 401 rows to exercise the halved height, which is 200
// there.
const OrbitCase cases[] = {
    {"Chaotic", 4.0L, 0.0L, 1.0L},
    {"PeriodTwo", 3.2L, 0.0L, 1.0L},
    {"ChaoticUpperHalf", 3.9L, 0.5L, 1.0L},
    {"NeverEntered", 3.2L, 0.9L, 0.95L},
    // x = 1 after 0.5 falls on clipTo: the extra counter, never drawn.
    {"IterateOnClipTo", 4.0L, 0.0L, 1.0L, 0.5L},
    {"Defaults", 4.0L, 0.0L, 1.0L, (std::sqrt(5.0L) - 1.0L) / 2.0L, 400, 400, 10000, 1000},
    {"PeriodTwoOddRows", 3.2L, 0.0L, 1.0L, (std::sqrt(5.0L) - 1.0L) / 2.0L, 400, 401, 10000, 1000},
};

// The seven cases run through both tests above, fourteen runs in all.
INSTANTIATE_TEST_SUITE_P(Orbits, DensityAutocorrelationTest, ::testing::ValuesIn(cases),
                         [](const ::testing::TestParamInfo<OrbitCase>& info) { return info.param.name; });

} // namespace
