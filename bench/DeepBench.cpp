// Deep Mandelbrot views, side by side in one run:
//  - the perturbation count of every pixel of a 200 × 200 view at 1e-100
//    near an island of period 136 (10000 iterations), with its reference
//    and tables, against the MPFR brute force, both on every lane, then
//    both on one;
//  - the perturbation's cost per iteration without skips against the
//    80-bit escape count's, one thread each, on views with similar counts;
//  - the gain of the skip tables on the same island with 100000 and
//    1000000 iterations;
//  - the wall time of a 1920 × 1080 view at 1e-300 with 100000 iterations
//    on every lane.
// The lanes wait in a pool started beforehand, as the program's own do.
// The machine is shared and a disturbed run only ever runs slower, so each
// time but the brute force's is the best of kRuns; the load average is
// shown before and after. VORLIX_THREADS pins the lanes.
#include "DeepBruteForce.h"

#include "calc/mandelbrot/EscapeCount.h"
#include "calc/mandelbrot/PerturbationCount.h"

#include <algorithm>
#include <atomic>
#include <barrier>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <limits>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// The island of period 136 near i, about 8e-102 across.
constexpr const char* kIslandRe =
    "2.9841184986255038552524472823895706675992676009742217549367166162283384911134700393863164283865074e-52";
constexpr const char* kIslandIm =
    "1.0000000000000000000000000000000000000000000000000031050019921633182186526413042824682128736874770754672958";

// A view of the island at depth 1e-100, 2e-101 wide, so that it fills much
// of the view.
constexpr const char* kIslandView = "2e-101";

std::int32_t lanes()
{
    if (const char* pinned = std::getenv("VORLIX_THREADS")) {
        return std::max(1, std::atoi(pinned));
    }
    return static_cast<std::int32_t>(std::max(1u, std::thread::hardware_concurrency()));
}

DeepViewport around(const char* re, const char* im, const std::string& width, double offset, std::int32_t w,
                    std::int32_t h, std::int32_t iterations, long precision)
{
    DeepViewport view = viewAroundTexts(re, im, width, offset, w, iterations, precision);
    view.height = h;
    return view;
}

// Threads that wait until run(task) hands them a task, which they and the
// calling thread then run, each once.
class LanePool {
public:
    explicit LanePool(std::int32_t lanes) : start_(lanes), done_(lanes)
    {
        for (std::int32_t t = 1; t < lanes; ++t) {
            workers_.emplace_back([this] {
                for (;;) {
                    start_.arrive_and_wait();
                    if (quit_) {
                        return;
                    }
                    (*task_)();
                    done_.arrive_and_wait();
                }
            });
        }
    }
    ~LanePool()
    {
        quit_ = true;
        start_.arrive_and_wait();
        for (std::thread& t : workers_) {
            t.join();
        }
    }
    LanePool(const LanePool&) = delete;
    LanePool& operator=(const LanePool&) = delete;

    void run(const std::function<void()>& task)
    {
        task_ = &task;
        start_.arrive_and_wait();
        task();
        done_.arrive_and_wait();
    }

    std::int32_t lanes() const { return static_cast<std::int32_t>(workers_.size()) + 1; }

private:
    std::barrier<> start_;
    std::barrier<> done_;
    const std::function<void()>* task_ = nullptr;
    bool quit_ = false;
    std::vector<std::thread> workers_;
};

// Every pixel's count with count(x, y), rows shared out among the pool's
// lanes; the seconds it took and the sum of the counts.
struct Timed {
    double seconds = 0.0;
    double iterations = 0.0;
};
Timed countAll(std::int32_t width, std::int32_t height, LanePool& pool,
               const std::function<IterationCount(std::int32_t, std::int32_t)>& count)
{
    std::atomic<std::int32_t> nextRow{0};
    std::atomic<std::uint64_t> total{0};
    const std::function<void()> run = [&] {
        std::uint64_t sum = 0;
        for (std::int32_t y = nextRow++; y < height; y = nextRow++) {
            for (std::int32_t x = 0; x < width; ++x) {
                sum += count(x, y);
            }
        }
        total += sum;
    };
    const Clock::time_point start = Clock::now();
    pool.run(run);
    return Timed{std::chrono::duration<double>(Clock::now() - start).count(), static_cast<double>(total.load())};
}

constexpr std::int32_t kRuns = 5;

// The fastest of kRuns runs of f.
template <typename F>
Timed bestOf(F&& f)
{
    Timed best{std::numeric_limits<double>::infinity(), 0.0};
    for (std::int32_t run = 0; run < kRuns; ++run) {
        const Timed t = f();
        if (t.seconds < best.seconds) {
            best = t;
        }
    }
    return best;
}

std::string loadAverage()
{
    std::ifstream file("/proc/loadavg");
    std::string one;
    std::string five;
    std::string fifteen;
    file >> one >> five >> fifteen;
    return one + " " + five + " " + fifteen;
}

double secondsOf(const std::function<void()>& f)
{
    const Clock::time_point start = Clock::now();
    f();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

PerturbationCount deepCounts(const DeepViewport& view, Skipping skipping, double& setUp)
{
    std::optional<PerturbationCount> counts;
    setUp = secondsOf([&] { counts = PerturbationCount::of(view, skipping); });
    return *counts;
}

// The best time of the view's perturbation counts with skips on the
// pool's lanes, its reference and tables included; their time in setUp.
Timed bestWithSetUp(const DeepViewport& view, LanePool& pool, double& setUp)
{
    return bestOf([&] {
        double s = 0.0;
        const PerturbationCount counts = deepCounts(view, Skipping::On, s);
        Timed t = countAll(view.width, view.height, pool, [&](std::int32_t x, std::int32_t y) { return counts(x, y); });
        setUp = s;
        t.seconds += s;
        return t;
    });
}

// The perturbation's time, with its reference and tables, and the brute
// force's on the pool's lanes.
void againstBruteForce(LanePool& pool)
{
    const DeepViewport view = around(kIslandRe, kIslandIm, kIslandView, 0.0, 200, 200, 10000, 600);
    double setUp = 0.0;
    const Timed deep = bestWithSetUp(view, pool, setUp);
    std::vector<IterationCount> brute;
    const double bruteSeconds =
        secondsOf([&] { brute = bruteForceCounts(view, deepPrecisionBits(view), pool.lanes()); });
    std::printf("200 x 200 at 1e-100 (2e-101 wide) on the island, 10000 iterations, %d lanes: perturbation %.4f s "
                "(reference and tables %.4f s, mean count %.0f), MPFR brute force %.2f s: %.0fx\n",
                pool.lanes(), deep.seconds, setUp, deep.iterations / 40000.0, bruteSeconds,
                bruteSeconds / deep.seconds);
}

void costPerIteration(LanePool& one)
{
    const MandelbrotViewport eighty{.xMin = -0.8L, .xMax = -0.7L, .yMin = 0.05L, .yMax = 0.15L, .iterations = 1000};
    const PixelEscapeCount plain{eighty.xMin, eighty.yMin, (eighty.xMax - eighty.xMin) / 199.0L,
                                 (eighty.yMax - eighty.yMin) / 199.0L, eighty.iterations};
    const DeepViewport view = around("0", "1", "1e-300", 0.21, 200, 200, 1000, 1200);
    double setUp = 0.0;
    const PerturbationCount counts = deepCounts(view, Skipping::Off, setUp);
    const Timed flat =
        bestOf([&] { return countAll(200, 200, one, [&](std::int32_t x, std::int32_t y) { return plain(x, y); }); });
    const Timed deep =
        bestOf([&] { return countAll(200, 200, one, [&](std::int32_t x, std::int32_t y) { return counts(x, y); }); });
    const double flatNs = flat.seconds / flat.iterations * 1e9;
    const double deepNs = deep.seconds / deep.iterations * 1e9;
    std::printf("cost per iteration, one thread: 80-bit %.2f ns (mean count %.0f), perturbation without skips at "
                "1e-300 %.2f ns (mean count %.0f): %.2fx\n",
                flatNs, flat.iterations / 40000.0, deepNs, deep.iterations / 40000.0, deepNs / flatNs);
}

void skipGain(LanePool& pool, std::int32_t iterations)
{
    const DeepViewport view = around(kIslandRe, kIslandIm, kIslandView, 0.0, 100, 100, iterations, 600);
    double setUpOff = 0.0;
    double setUpOn = 0.0;
    const PerturbationCount off = deepCounts(view, Skipping::Off, setUpOff);
    const PerturbationCount on = deepCounts(view, Skipping::On, setUpOn);
    const Timed full =
        bestOf([&] { return countAll(100, 100, pool, [&](std::int32_t x, std::int32_t y) { return off(x, y); }); });
    const Timed skipped =
        bestOf([&] { return countAll(100, 100, pool, [&](std::int32_t x, std::int32_t y) { return on(x, y); }); });
    std::printf("100 x 100 at 1e-100 (2e-101 wide) on the island, %d iterations, %d lanes: pixels without skips "
                "%.4f s, with skips %.4f s: %.1fx; with the reference (%.4f s) and, with skips, tables (%.4f s): "
                "%.1fx\n",
                iterations, pool.lanes(), full.seconds, skipped.seconds, full.seconds / skipped.seconds, setUpOff,
                setUpOn, (full.seconds + setUpOff) / (skipped.seconds + setUpOn));
}

void fullHd(LanePool& pool)
{
    const DeepViewport view = around("0", "1", "1e-300", 0.21, 1920, 1080, 100000, 1200);
    double setUp = 0.0;
    const Timed all = bestWithSetUp(view, pool, setUp);
    std::printf("1920 x 1080 at 1e-300, 100000 iterations, every pixel, %d lanes: %.3f s (reference and tables "
                "%.4f s, mean count %.0f)\n",
                pool.lanes(), all.seconds, setUp, all.iterations / (1920.0 * 1080.0));
}

} // namespace

int main()
{
    std::printf("load average before: %s\n", loadAverage().c_str());
    LanePool pool(lanes());
    LanePool one(1);
    againstBruteForce(pool);
    againstBruteForce(one);
    costPerIteration(one);
    skipGain(pool, 100000);
    skipGain(pool, 1000000);
    fullHd(pool);
    std::printf("load average after: %s\n", loadAverage().c_str());
    return 0;
}
