// Cost of drawing a calculation's points into a bitmap: one GpiSetPel per
// pel, one GpiSetPelColumn per column, and one GpiSetPelColumnSpan per
// column over only the rows the column occupies, side by side, on a
// 2000 x 2000 picture, for the columns of the bifurcation diagram and for
// columns with a given share of rows set. Rates and times are per pel set
// (s/point: per point plotted, a pel hit twice counted twice); the last
// table gives the column call's rate divided by that of the single pels
// (its speed-up) and the span call's divided by the column call's.
#include "RatioReporter.h"

#include "calc/bifurcation/BifurcationKernel.h"
#include "platform/gpi/GpiApi.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

namespace {

constexpr const char* kRate = "pels";
constexpr LONG kSize = 2000;
constexpr int kPercents[] = {2, 10, 50, 100};

// A memory device context, presentation space and selected bitmap.
struct Picture {
    explicit Picture(LONG bitCount)
    {
        dc = DevOpenDC(0, OD_MEMORY, "*", 0, nullptr, NULLHANDLE);
        SIZEL size{0, 0};
        ps = GpiCreatePS(0, dc, &size, PU_PELS | GPIF_DEFAULT | GPIT_MICRO | GPIA_ASSOC);
        BITMAPINFOHEADER2 header{};
        header.cbFix = sizeof header;
        header.cx = kSize;
        header.cy = kSize;
        header.cPlanes = 1;
        header.cBitCount = static_cast<USHORT>(bitCount);
        bitmap = GpiCreateBitmap(ps, &header, 0, nullptr, nullptr);
        GpiSetBitmap(ps, bitmap);
        GpiSetColor(ps, CLR_WHITE);
    }
    ~Picture()
    {
        GpiSetBitmap(ps, NULLHANDLE);
        GpiDeleteBitmap(bitmap);
        GpiDestroyPS(ps);
        DevCloseDC(dc);
    }
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    HDC dc = NULLHANDLE;
    HPS ps = NULLHANDLE;
    HBITMAP bitmap = NULLHANDLE;
};

// Row flags of the columns to draw, a byte per row, and the number of rows
// set in all of them.
struct Columns {
    // Sixteen columns, each row set with the chance PERCENT.
    static Columns random(int percent)
    {
        Columns columns;
        std::mt19937 generator(12345);
        std::uniform_int_distribution<int> draw(0, 99);
        columns.flags.resize(16);
        for (auto& column : columns.flags) {
            column.resize(kSize);
            for (BYTE& flag : column) {
                flag = draw(generator) < percent ? 1 : 0;
                columns.setPels += flag;
            }
        }
        columns.points = columns.setPels;
        columns.findSpans();
        return columns;
    }

    // The columns of the bifurcation diagram 2000 x 2000 with 2000 + 2000
    // iterations, as its parallel route collects them.
    static Columns diagram()
    {
        BifurcationInput input;
        input.resolutionY = kSize;
        input.lambdaStep = (input.lambdaMax - input.lambdaMin) / kSize;
        input.transientIterations = 2000;
        input.plotIterations = 2000;
        const BifurcationPlan plan = planBifurcation(input);
        Columns columns;
        forEachBifurcationColumn(plan, [&](std::int32_t, long double lambda) {
            std::vector<BYTE>& column = columns.flags.emplace_back(static_cast<std::size_t>(kSize), 0);
            auto plot = [&](std::int32_t row) {
                if (row >= 0 && row < kSize) {
                    column[static_cast<std::size_t>(row)] = 1;
                    ++columns.points;
                }
            };
            return computeBifurcationColumn(plan, lambda, plot, [] { return false; });
        });
        for (const auto& column : columns.flags)
            for (BYTE flag : column)
                columns.setPels += flag;
        columns.findSpans();
        return columns;
    }

    // The rows from each column's lowest set row to its highest.
    struct Span {
        LONG bottom = 0;
        LONG count = 0;
    };

    void findSpans()
    {
        for (const auto& column : flags) {
            Span& span = spans.emplace_back();
            for (LONG y = 0; y < kSize; ++y) {
                if (column[static_cast<std::size_t>(y)]) {
                    if (span.count == 0)
                        span.bottom = y;
                    span.count = y - span.bottom + 1;
                }
            }
        }
    }

    std::vector<std::vector<BYTE>> flags;
    std::vector<Span> spans;
    std::int64_t setPels = 0;
    // Points the calculation plotted, a pel hit twice counted twice: what
    // one GpiSetPel a point used to draw.
    std::int64_t points = 0;
};

enum class Route { PelEach, Column, Span };

void drawColumns(benchmark::State& state, LONG bitCount, Route route, const Columns& columns)
{
    Picture picture(bitCount);
    LONG x = 0;
    for (auto _ : state) {
        for (std::size_t column = 0; column < columns.flags.size(); ++column) {
            const std::vector<BYTE>& flags = columns.flags[column];
            if (route == Route::Column) {
                GpiSetPelColumn(picture.ps, x, flags.data(), kSize);
            } else if (route == Route::Span) {
                const Columns::Span span = columns.spans[column];
                GpiSetPelColumnSpan(picture.ps, x, span.bottom, flags.data() + span.bottom, span.count);
            } else {
                for (LONG y = 0; y < kSize; ++y) {
                    if (flags[static_cast<std::size_t>(y)]) {
                        POINTL pel{x, y};
                        GpiSetPel(picture.ps, &pel);
                    }
                }
            }
            x = x + 1 < kSize ? x + 1 : 0;
        }
    }
    const double pels = static_cast<double>(columns.setPels) * static_cast<double>(state.iterations());
    state.counters[kRate] = benchmark::Counter(pels, benchmark::Counter::kIsRate);
    const double points = static_cast<double>(columns.points) * static_cast<double>(state.iterations());
    const auto perItem = benchmark::Counter::kIsRate | benchmark::Counter::kInvert;
    state.counters["s/pel"] = benchmark::Counter(pels, perItem);
    state.counters["s/point"] = benchmark::Counter(points, perItem);
}

std::string name(Route route, LONG bitCount, const std::string& workload)
{
    const char* routes[] = {"pel-each/", "column/", "span/"};
    return routes[static_cast<int>(route)] + std::to_string(bitCount) + "bit/" + workload;
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<std::pair<std::string, Columns>> workloads;
    workloads.emplace_back("diagram", Columns::diagram());
    for (int percent : kPercents)
        workloads.emplace_back(std::to_string(percent) + "%", Columns::random(percent));
    std::vector<RatioReporter::Pair> pairs;
    for (LONG bitCount : {1, 24}) {
        for (const auto& [workload, columns] : workloads) {
            for (Route route : {Route::PelEach, Route::Column, Route::Span})
                benchmark::RegisterBenchmark(name(route, bitCount, workload).c_str(), drawColumns, bitCount, route,
                                             std::cref(columns));
            pairs.push_back({name(Route::Column, bitCount, workload), name(Route::PelEach, bitCount, workload)});
            pairs.push_back({name(Route::Span, bitCount, workload), name(Route::Column, bitCount, workload)});
        }
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    const auto options = isatty(STDOUT_FILENO) ? benchmark::ConsoleReporter::OO_ColorTabular
                                               : benchmark::ConsoleReporter::OO_Tabular;
    RatioReporter reporter(options, kRate, pairs);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
