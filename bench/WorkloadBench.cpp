// The large workloads of the calculations, each two ways on the worker pool
// as VORLIX_THREADS sizes it: end to end through its calculation window in
// the headless application (from the OK of the dialog to the finished
// picture), and as the bare kernel spread over the pool with no window, no
// ordering and no drawing. Prints one line per workload with the steps
// (map iterations; sine and cosine pairs for the spectrum) and the best
// seconds and steps per second of each way; bench/run-workloads.sh runs it
// at one thread and at all threads and gives the ratios.
//
// vorlix_workload_bench [REPETITIONS [NAME ...]]
#include "calc/bifurcation/BifurcationKernel.h"
#include "calc/liapunov/LiapunovKernel.h"
#include "calc/mandelbrot/BoundaryScan.h"
#include "calc/mandelbrot/ScanWithCountsAhead.h"
#include "calc/spectrum/PowerSpectrumKernel.h"
#include "platform/input/InputRouter.h"
#include "platform/win/ControlTypes.h"
#include "plot/WorkerPool.h"
#include "scenario/AppInspector.h"
#include "scenario/ScenarioRunner.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <sys/prctl.h>

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The calculation threads' stop test, never set here.
std::atomic<std::int32_t> stopFlag{0};

bool stopRequested()
{
    return stopFlag.load(std::memory_order_relaxed) == 1;
}

// A workload: the scenario lines that open its window up to its dialog,
// the title of the finished window, its steps and its bare kernel, which
// returns a value that depends on every result.
struct Workload {
    const char* name;
    std::string open;
    const char* dialogTitle;
    double steps;
    std::function<long()> bareKernel;
};

struct BifurcationSize {
    std::int32_t transient;
    std::int32_t plot;
};

BifurcationPlan bifurcationPlan(BifurcationSize size)
{
    BifurcationInput input{.transientIterations = size.transient, .plotIterations = size.plot, .resolutionY = 2000};
    input.lambdaStep = (input.lambdaMax - input.lambdaMin) / 2000;
    return planBifurcation(input);
}

// The columns in groups on the pool, each group's rows set in a byte per
// row by the kernel the window uses.
long bareBifurcation(const BifurcationPlan& plan)
{
    const std::vector<long double> lambdas = lambdaColumns(plan.input.lambdaMin, plan.input.lambdaMax,
                                                           plan.input.lambdaStep, LambdaBound::AtOrBelowMax);
    const std::size_t groups = (lambdas.size() + kBifurcationLanes - 1) / kBifurcationLanes;
    const auto height = static_cast<std::size_t>(plan.height);
    std::vector<std::uint8_t> rows(groups * kBifurcationLanes * height, 0);
    WorkerPool::instance().parallelFor(groups, [&](std::size_t group) {
        const std::size_t first = group * kBifurcationLanes;
        const std::size_t count = std::min(kBifurcationLanes, lambdas.size() - first);
        computeBifurcationGroupPels(plan, std::span<const long double>(lambdas.data() + first, count),
                                    BifurcationPelColumns{rows.data() + first * height, height, plan.height}, stopFlag);
    });
    return std::count(rows.begin(), rows.end(), std::uint8_t{1});
}

Workload bifurcationWorkload(const char* name, BifurcationSize size)
{
    const BifurcationPlan plan = bifurcationPlan(size);
    const double columns = static_cast<double>(
        lambdaColumns(plan.input.lambdaMin, plan.input.lambdaMax, plan.input.lambdaStep, LambdaBound::AtOrBelowMax)
            .size());
    std::ostringstream open;
    open << "open LogisticMapWindow resolutionX=2000 resolutionY=2000 transientIterations=" << size.transient
         << " plotIterations=" << size.plot;
    return Workload{name, open.str(), "", columns * (size.transient + size.plot),
                    [plan] { return bareBifurcation(plan); }};
}

LiapunovPlan liapunovPlan()
{
    LiapunovInput input{.periodT = 100000};
    input.lambdaStep = (input.lambdaMax - input.lambdaMin) / 2000;
    return planLiapunov(input);
}

long bareLiapunov(const LiapunovPlan& plan)
{
    const std::vector<long double> lambdas =
        lambdaColumns(plan.input.lambdaMin, plan.input.lambdaMax, plan.input.lambdaStep, LambdaBound::BelowMax);
    const std::size_t groups = (lambdas.size() + kLiapunovLanes - 1) / kLiapunovLanes;
    std::vector<LiapunovGroup> estimates(groups);
    WorkerPool::instance().parallelFor(groups, [&](std::size_t group) {
        const std::size_t first = group * kLiapunovLanes;
        const std::size_t count = std::min(kLiapunovLanes, lambdas.size() - first);
        estimates[group] =
            computeLiapunovGroup(plan, std::span<const long double>(lambdas.data() + first, count), stopRequested);
    });
    long sum = 0;
    for (const LiapunovGroup& group : estimates)
        sum += group[0].row;
    return sum;
}

Workload liapunovWorkload()
{
    const LiapunovPlan plan = liapunovPlan();
    const double columns = static_cast<double>(
        lambdaColumns(plan.input.lambdaMin, plan.input.lambdaMax, plan.input.lambdaStep, LambdaBound::BelowMax).size());
    return Workload{"liapunov-100000", "open LiapunovWindow resolutionX=2000 periodT=100000", "",
                    columns * (plan.input.periodT - 1), [plan] { return bareLiapunov(plan); }};
}

// The orbit, then every power on the pool.
long bareSpectrum(const PowerSpectrumPlan& plan)
{
    std::vector<long double> orbit(spectrumOrbitLength(plan));
    computeSpectrumOrbit(plan, orbit);
    std::vector<long double> powers(static_cast<std::size_t>(plan.frequencyCount));
    WorkerPool::instance().parallelFor(powers.size(), [&](std::size_t j) {
        powers[j] = spectralPower(orbit, plan.input.kStart + static_cast<std::int32_t>(j));
    });
    SpectrumRange range;
    for (const long double power : powers)
        includePower(range, power);
    return static_cast<long>(range.maxS);
}

Workload spectrumWorkload(const char* name, const PowerSpectrumInput& input, const std::string& fields)
{
    const PowerSpectrumPlan plan = planPowerSpectrum(input);
    const double steps = static_cast<double>(plan.frequencyCount) * static_cast<double>(spectrumOrbitLength(plan));
    return Workload{name, "open PowerSpectrumWindow" + fields, "Power Spectrum", steps,
                    [plan] { return bareSpectrum(plan); }};
}

// Drops the scan's drawing.
struct NoDrawing {
    void setColour(std::int32_t) {}
    void setPel(std::int32_t, std::int32_t) {}
    void horizontalLine(std::int32_t, std::int32_t, std::int32_t) {}
};

// The boundary scan with counts computed ahead on the pool, no drawing.
long bareMandelbrot(const MandelbrotViewport& viewport)
{
    std::vector<IterationCount> countMap(BoundaryScan::countMapCells(viewport));
    BoundaryScan scan(viewport, ColourMode::BlackWhite);
    scan.prepare(countMap);
    NoDrawing sink;
    scanWithCountsAhead(scan, WorkerPool::instance(), scan.escapeCounts(), sink, stopRequested, [](std::int32_t) {});
    return static_cast<long>(countMap[countMap.size() / 2]);
}

// The full set at 1600 x 1600 pixels and 2000 iterations; the steps are
// its pixels. Drawn while computing or only into the bitmap.
Workload mandelbrotWorkload(const char* name, int live)
{
    const MandelbrotViewport viewport{.iterations = 2000, .width = 1600, .height = 1600};
    std::ostringstream open;
    open << "open MandelbrotWindow resolutionX=1600 resolutionY=1600 iterations=2000 drawWhileComputing=" << live;
    return Workload{name, open.str(), "Mandelbrotmenge", 1600.0 * 1600.0,
                    [viewport] { return bareMandelbrot(viewport); }};
}

std::vector<Workload> workloads()
{
    return {
        bifurcationWorkload("bifurcation-2000+2000", {2000, 2000}),
        // The cost of the window route alone: a 2000 x 2000 picture of one
        // transient and one plotted step per column.
        bifurcationWorkload("bifurcation-1+1", {1, 1}),
        bifurcationWorkload("bifurcation-100000+2000", {100000, 2000}),
        bifurcationWorkload("bifurcation-2000+100000", {2000, 100000}),
        liapunovWorkload(),
        spectrumWorkload("spectrum-4096", PowerSpectrumInput{.iterations = 4096, .kStart = 0, .kEnd = 4095},
                         " iterations=4096 kStart=0 kEnd=4095"),
        spectrumWorkload("spectrum-default", PowerSpectrumInput{}, ""),
        mandelbrotWorkload("mandelbrot-1600-live", 1),
        mandelbrotWorkload("mandelbrot-1600-bitmap", 0),
    };
}

// Runs LINE; false (with the runner's report on standard error) when it fails.
bool runLine(ScenarioRunner& runner, int& number, const std::string& line)
{
    return runner.runLine(++number, line) == VerbOutcome::Passed;
}

// Seconds from the OK of the window's dialog to its finished picture, in a
// fresh headless application; negative when a line failed.
double endToEnd(const Workload& workload)
{
    static const ScenarioWindowClasses classes = ScenarioWindowClasses::application();
    std::ostringstream echo;
    ScenarioRunner runner(classes, echo);
    int number = 0;
    if (!runLine(runner, number, workload.open) ||
        !runLine(runner, number, std::string("wait-dialog \"") + workload.dialogTitle + "\"")) {
        std::cerr << echo.str();
        return -1.0;
    }
    AppInspector inspector(runner.driver());
    const std::vector<PlotWindowInfo> windows = inspector.plotWindows();
    if (windows.empty())
        return -1.0;
    const HWND frame = windows.front().frame;
    const HWND ok = runner.driver().dialogControl(DID_OK);
    if (!ok)
        return -1.0;
    // The click alone: the scenario's press would wait until the application
    // is idle, in sweeps of half a millisecond, before the first poll.
    const Clock::time_point start = Clock::now();
    if (!InputRouter::pressButton(ok))
        return -1.0;
    // Polled at a fiftieth of the time so far, every 20 µs at first: a small
    // picture takes a millisecond, and a coarser poll would add its own
    // delay to the fixed cost measured; a finer one on a long picture would
    // take the lanes' cores and the desktop's lock from the calculation.
    // The thread's timer slack (50 µs by default) would stretch each short
    // sleep to about 70 µs, so it is narrowed for the poll.
    const int slack = prctl(PR_GET_TIMERSLACK, 0, 0, 0, 0);
    prctl(PR_SET_TIMERSLACK, 1000, 0, 0, 0);
    for (;;) {
        const std::optional<PictureInfo> picture = inspector.picture(frame);
        if (picture && picture->finished)
            break;
        std::this_thread::sleep_for(
            std::max<Clock::duration>(std::chrono::microseconds(20), (Clock::now() - start) / 50));
    }
    const double seconds = secondsSince(start);
    prctl(PR_SET_TIMERSLACK, slack > 0 ? slack : 50000, 0, 0, 0);
    runner.driver().waitIdle();
    runner.finish();
    return seconds;
}

double bare(const Workload& workload)
{
    const Clock::time_point start = Clock::now();
    const long check = workload.bareKernel();
    const double seconds = secondsSince(start);
    if (check == -1)
        std::printf("unlikely check value\n");
    return seconds;
}

// The best of REPETITIONS runs of MEASURE; negative if any run failed.
double best(int repetitions, const std::function<double()>& measure)
{
    double fastest = 0.0;
    for (int i = 0; i < repetitions; ++i) {
        const double seconds = measure();
        if (seconds < 0.0)
            return seconds;
        fastest = i == 0 ? seconds : std::min(fastest, seconds);
    }
    return fastest;
}

} // namespace

int main(int argc, char** argv)
{
    const int repetitions = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const std::vector<std::string> chosen(argv + std::min(argc, 2), argv + argc);
    std::printf("# lanes %zu, best of %d\n", WorkerPool::instance().lanes(), repetitions);
    std::printf("%-26s %12s %10s %12s %10s %12s\n", "workload", "steps", "e2e s", "e2e steps/s", "bare s",
                "bare steps/s");
    int status = 0;
    for (const Workload& workload : workloads()) {
        if (!chosen.empty() && std::find(chosen.begin(), chosen.end(), workload.name) == chosen.end())
            continue;
        const double e2e = best(repetitions, [&] { return endToEnd(workload); });
        const double kernel = best(repetitions, [&] { return bare(workload); });
        if (e2e < 0.0) {
            std::printf("%-26s failed end to end\n", workload.name);
            status = 1;
            continue;
        }
        std::printf("%-26s %12.4g %10.6f %12.4g %10.6f %12.4g\n", workload.name, workload.steps, e2e,
                    workload.steps / e2e, kernel, workload.steps / kernel);
        std::fflush(stdout);
    }
    return status;
}
