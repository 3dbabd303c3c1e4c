// Pictures do not depend on the number of calculation threads: each window
// draws exactly what its kernel gives when run column by column in one
// thread (the Mandelbrot set: what its boundary scan draws alone). CTest
// runs this program with VORLIX_THREADS 1, 2, 3 and unset (all hardware
// threads).
#include <gtest/gtest.h>

#include <ostream>
#include <span>
#include <vector>

#include "calc/autocorrelation/AutocorrelationWindow.h"
#include "calc/bifurcation/LogisticMapWindow.h"
#include "calc/liapunov/LiapunovWindow.h"
#include "calc/mandelbrot/BoundaryScan.h"
#include "calc/mandelbrot/MandelbrotWindow.h"
#include "calc/spectrum/PowerSpectrumWindow.h"
#include "platform/dos/DosApi.h"
#include "platform/win/DialogApi.h"
#include "support/AppFixture.h"
#include "support/PictureCompare.h"

namespace {

// Runs the columns one after another on the calling thread and gathers the pels in a set. The stop
// callback always answers false, so no column is broken off, and each column's result is handed
// back to the loop over the columns.
PelSet bifurcationReference(const LogisticMapParams& p)
{
    LogisticMapJob job;
    LogisticMapTraits::fillJob(p, job);
    const BifurcationPlan plan = planBifurcation(job.input);
    PelSet pels;
    forEachBifurcationColumn(plan, [&](std::int32_t column, long double lambda) {
        return computeBifurcationColumn(
            plan, lambda, [&](std::int32_t row) { keepPel(pels, column, row, plan.width, plan.height); },
            [] { return false; });
    });
    return pels;
}

PelSet liapunovReference(const LiapunovParams& p)
{
    LiapunovJob job;
    LiapunovTraits::fillJob(p, job);
    const LiapunovPlan plan = planLiapunov(job.input);
    PelSet pels;
    // The zero line is drawn from x = 0 up to and including x = width, for a width of 400 that is
    // 401 pels; keepPel is given the picture's size along with each of them.
    for (long x = 0; x <= plan.width; ++x)
        keepPel(pels, x, plan.zeroRow, plan.width, plan.height);
    forEachLiapunovColumn(plan, [&](std::int32_t column, long double lambda) {
        keepPel(pels, column, computeLiapunovColumn(plan, lambda, [] { return false; }).row, plan.width, plan.height);
        // The column function yields a row, not a result code, so the loop is told here that the
        // column is complete and goes on to the next.
        return ColumnResult::Completed;
    });
    return pels;
}

// The order is fixed by the data: the orbit feeds the spectrum, computing the spectrum also fills
// the range, and only then can the scale be made from the range and the picture drawn. The
// callbacks do nothing or answer false, so the work runs through without a stop.
PelSet spectrumReference(const PowerSpectrumParams& p)
{
    PowerSpectrumJob job;
    PowerSpectrumTraits::fillJob(p, job);
    const PowerSpectrumPlan plan = planPowerSpectrum(job.input);
    std::vector<long double> orbit(spectrumOrbitLength(plan));
    // One element more than frequencyCount, so that the indices 0 to frequencyCount are all valid:
    // a count of 555 gives 556 elements.
    std::vector<long double> spectrum(static_cast<std::size_t>(plan.frequencyCount) + 1);
    computeSpectrumOrbit(plan, orbit);
    SpectrumRange range;
    computeSpectrum(plan, orbit, spectrum, range, [] {}, [] { return false; });
    PelSet pels;
    drawSpectrum(
        plan, spectrum, scaleSpectrum(plan, range),
        [&](std::int32_t x, std::int32_t y) { keepPel(pels, x, y, plan.width, plan.height); }, [] { return false; });
    return pels;
}

// The series has to be complete before it is drawn, while the mean is derived from the plan alone
// and does not depend on the series.
PelSet autocorrelationReference(const AutocorrelationParams& p)
{
    AutocorrelationJob job;
    AutocorrelationTraits::fillJob(p, job);
    const AutocorrelationPlan plan = planAutocorrelation(job.input);
    std::vector<long double> series(seriesLength(plan));
    computeSeries(plan, series, [] { return false; });
    const long double mean = orbitMean(plan);
    PelSet pels;
    drawAutocorrelation(
        plan, series, mean, [] {},
        [&](std::int32_t x, std::int32_t y) { keepPel(pels, x, y, plan.width, plan.height); }, [] { return false; });
    return pels;
}

// The boundary scan alone on this thread, as written.
PelSet mandelbrotReference(const MandelbrotParams& p)
{
    MandelbrotJob job;
    MandelbrotTraits::fillJob(p, job);
    const MandelbrotViewport& v = job.viewport;
    // The map is sized by the scan's own rule for this viewport and handed over in prepare, which
    // must come before scanPicture. It is declared before the scan and therefore outlives it.
    std::vector<IterationCount> countMap(BoundaryScan::countMapCells(v));
    BoundaryScan scan(v, job.colorMode);
    scan.prepare(countMap);
    PelSet pels;
    // The sink is the way the scan's pels get into the set that is returned.
    PelSetSink sink{pels, v.width, v.height};
    scan.scanPicture(sink, [] { return false; }, [](std::int32_t) {});
    return pels;
}

// One record of one window class, its dialog's title and its reference.
struct PictureCase {
    // Also becomes the last part of the test's name, so it must be unique in the table and consist
    // of letters and digits only.
    const char* name;
    const char* dialogTitle;
    // start and reference take no arguments; both have to use the same record, or the test would
    // compare two different pictures.
    void (*start)();
    PelSet (*reference)();
};

// GoogleTest finds this function by its name and argument type and prints the case's name with it,
// instead of the bytes of the structure.
void PrintTo(const PictureCase& c, std::ostream* out)
{
    *out << c.name;
}

// The thread gets its own copy of the record on the heap, so the shared constant keeps its values
// for the reference computed later. Params must be the record type Window expects, because the
// routine receives an untyped pointer.
template <typename Window, typename Params>
void startWith(const Params& params)
{
    beginThread(Window::runWindowThread, 128000, new Params(params));
}

const LogisticMapParams wideDiagram{.resolutionX = 333, .resolutionY = 151, .plotIterations = 300};
const LogisticMapParams clippedDiagram{.lambdaMin = 3.4L, .resolutionX = 257, .resolutionY = 97,
                                       .clipFrom = 0.3L, .clipTo = 0.9L};
const LiapunovParams oddLiapunov{.lambdaMin = 2.5L, .resolutionX = 301, .resolutionY = 121, .periodT = 777};
// Eighths add up exactly to lambdaMax: 9 columns, the last at x = W, one
// beyond a group of four; and the Liapunov sum of 3/400 stays below 4: 401
// columns, the last pair a single one.
const LogisticMapParams columnBeyondDiagram{.lambdaMin = 3.0L, .resolutionX = 8, .resolutionY = 37,
                                            .transientIterations = 50, .plotIterations = 61};
// So narrow that many hardware threads can outnumber the columns, and with no transient steps at
// all before plotting.
const LogisticMapParams narrowClippedDiagram{.lambdaMin = 3.5L, .resolutionX = 3, .resolutionY = 1001,
                                             .transientIterations = 0, .clipFrom = 0.25L, .clipTo = 0.75L};
const LiapunovParams columnBeyondLiapunov{.resolutionX = 400, .resolutionY = 57, .periodT = 300};
// 77 correlation steps on a picture 3 pels wide, about 25 steps for each pel of width.
const AutocorrelationParams narrowAutocorrelation{.lambda = 3.9L, .correlationIterations = 77, .resolutionX = 3,
                                                  .resolutionY = 33};
// The frequencies 0 to 555 share 211 pels of width, more than two for each pel, on a logarithmic
// scale.
const PowerSpectrumParams logSpectrum{.iterations = 700, .kStart = 0, .kEnd = 555, .logarithmic = 1,
                                      .resolutionX = 211, .resolutionY = 87};
const AutocorrelationParams oddAutocorrelation{.lambda = 3.7L, .averagingIterations = 333,
                                               .correlationIterations = 555, .resolutionX = 123, .resolutionY = 77};

// The upper edge lies on the real axis, so the set reaches the picture's border there and the view
// shows only its lower half.
const MandelbrotParams zoomedMandelbrot{.xMin = -1.5L, .xMax = 0.5L, .yMin = -0.75L, .yMax = 0.0L,
                                         .resolutionX = 211, .resolutionY = 137};

// Each row names its record twice, once to start the window and once for the reference. The
// lambdas capture nothing and so convert to plain function pointers; the references are computed
// only when a test calls them.
const PictureCase cases[] = {
    {"Diagram", "", [] { startWith<LogisticMapWindow>(wideDiagram); },
     [] { return bifurcationReference(wideDiagram); }},
    {"ClippedDiagram", "", [] { startWith<LogisticMapWindow>(clippedDiagram); },
     [] { return bifurcationReference(clippedDiagram); }},
    {"Liapunov", "", [] { startWith<LiapunovWindow>(oddLiapunov); }, [] { return liapunovReference(oddLiapunov); }},
    {"ColumnBeyondDiagram", "", [] { startWith<LogisticMapWindow>(columnBeyondDiagram); },
     [] { return bifurcationReference(columnBeyondDiagram); }},
    {"NarrowClippedDiagram", "", [] { startWith<LogisticMapWindow>(narrowClippedDiagram); },
     [] { return bifurcationReference(narrowClippedDiagram); }},
    {"ColumnBeyondLiapunov", "", [] { startWith<LiapunovWindow>(columnBeyondLiapunov); },
     [] { return liapunovReference(columnBeyondLiapunov); }},
    {"NarrowAutocorrelation", "Autokorrelation", [] { startWith<AutocorrelationWindow>(narrowAutocorrelation); },
     [] { return autocorrelationReference(narrowAutocorrelation); }},
    {"LogarithmicSpectrum", "Power Spectrum", [] { startWith<PowerSpectrumWindow>(logSpectrum); },
     [] { return spectrumReference(logSpectrum); }},
    {"Autocorrelation", "Autokorrelation", [] { startWith<AutocorrelationWindow>(oddAutocorrelation); },
     [] { return autocorrelationReference(oddAutocorrelation); }},
    {"Mandelbrot", "Mandelbrotmenge", [] { startWith<MandelbrotWindow>(zoomedMandelbrot); },
     [] { return mandelbrotReference(zoomedMandelbrot); }},
};

// The fixture already brings the test base class, so the parameter comes from WithParamInterface
// instead of TestWithParam, which would add that base a second time.
class ThreadCountPictureTest : public AppFixture, public ::testing::WithParamInterface<PictureCase> {};

TEST_P(ThreadCountPictureTest, SameAsOneThread)
{
    startApp();
    GetParam().start();
    ASSERT_TRUE(driver->waitDialog(GetParam().dialogTitle, 30000));
    driver->press(DID_OK);
    HWND frame = plotFrames().front();
    ASSERT_TRUE(waitFinished(frame, 30000));
    // Refers to the window's own picture, so the comparison has to be made before the application
    // is closed.
    const PlotPicture& picture = *plotOf(frame)->picture;
    const PelSet reference = GetParam().reference();
    // An empty reference would agree with a blank picture, so the test insists on some pels first.
    EXPECT_FALSE(reference.empty());
    EXPECT_TRUE(picturesMatch(picture.bitmap, picture.width, picture.height, reference));
    closeAndExpectExit(0);
}

// The case's name ends the test's name, as in
// Records/ThreadCountPictureTest.SameAsOneThread/Diagram.
INSTANTIATE_TEST_SUITE_P(Records, ThreadCountPictureTest, ::testing::ValuesIn(cases),
                         [](const ::testing::TestParamInfo<PictureCase>& info) { return info.param.name; });

} // namespace
