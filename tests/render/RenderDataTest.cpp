// vorlix-render's tables, read back by an independent reader (Python's csv
// module), hold the numbers the calculation used: each checked exactly, as
// 80-bit long double, against the kernel's arithmetic run here.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "calc/autocorrelation/AutocorrelationKernel.h"
#include "calc/bifurcation/BifurcationKernel.h"
#include "calc/common/LambdaSweep.h"
#include "calc/common/LogisticMap.h"
#include "calc/density/InvariantDensityKernel.h"
#include "calc/liapunov/LiapunovKernel.h"
#include "calc/mandelbrot/EscapeCount.h"
#include "calc/spectrum/PowerSpectrumKernel.h"
#include "dialogs/NumberText.h"
#include "render/RenderRun.h"

namespace fs = std::filesystem;

namespace {

using Row = std::vector<long double>;
using Table = std::vector<Row>;

// Python's csv module reads the file; each cell it gives is read as long
// double.
bool readWithPython(const fs::path& file, const std::string& header, Table& table)
{
    // The path and the header go to the shell between single quotes, so neither may contain one.
    const std::string command = "python3 '" VORLIX_READ_CSV "' '" + file.string() + "' '" + header + "'";
    // The pointer closes the pipe if the function is left early, for instance when append throws.
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    if (!pipe)
        return false;
    std::string text;
    char buffer[65536];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe.get())) > 0;)
        text.append(buffer, n);
    // release() gives up the pipe so that pclose runs once, here, where its status can be seen: a
    // reader that ends with an error makes the whole read fail.
    if (pclose(pipe.release()) != 0)
        return false;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        Row row;
        std::istringstream cells(line);
        // The script's output is split at tabs, one line for each row of the table.
        for (std::string cell; std::getline(cells, cell, '\t');) {
            char* end = nullptr;
            row.push_back(std::strtold(cell.c_str(), &end));
            // Text left over after the number, or a cell that is no number at all, fails the read
            // instead of passing as a rounded or zero value.
            if (*end != '\0')
                return false;
        }
        table.push_back(row);
    }
    return true;
}

Table bifurcationTable()
{
    // The step spreads 3.2 to 4 over the 120 columns given as resolutionX. It is worked out in
    // long double, because the lambdas are compared exactly and a step rounded to double would
    // shift them.
    BifurcationInput input{.lambdaMin = 3.2L,
                           .lambdaStep = (4.0L - 3.2L) / 120,
                           .transientIterations = 300,
                           .plotIterations = 77,
                           .resolutionY = 90};
    const BifurcationPlan plan = planBifurcation(input);
    Table table;
    for (long double lambda :
         lambdaColumns(input.lambdaMin, input.lambdaMax, input.lambdaStep, LambdaBound::AtOrBelowMax)) {
        // Each lambda starts afresh from 0.5 and drops its transient steps, so no column depends
        // on the one before.
        long double x = 0.5L;
        for (int i = 0; i < input.transientIterations; ++i)
            x = logisticStep(lambda, x);
        for (int i = 0; i < input.plotIterations; ++i) {
            // The pixel row only decides whether the point lies in the picture; the table gets x
            // itself. A lambda therefore has at most 77 rows, and fewer where points fall outside.
            // The point is taken before the next step, so the first one is x right after the 300
            // transient steps.
            const std::int32_t row = toPixel(x * plan.yScale);
            if (row >= 0 && row < plan.height)
                table.push_back({lambda, x});
            x = logisticStep(lambda, x);
        }
    }
    return table;
}

Table liapunovTable()
{
    LiapunovInput input{.lambdaMin = 2.9L, .lambdaStep = (4.0L - 2.9L) / 100, .periodT = 1234, .resolutionY = 60};
    const LiapunovPlan plan = planLiapunov(input);
    Table table;
    for (long double lambda :
         lambdaColumns(input.lambdaMin, input.lambdaMax, input.lambdaStep, LambdaBound::BelowMax)) {
        // Both start values enter the exponent, x through the orbit and product as the factor
        // everything is multiplied onto, so they have to be the calculation's own for an exact
        // match.
        long double x = 0.2L;
        long double product = 0.3L;
        // Counting from 1 gives periodT - 1 steps, here 1233. liapunovStep moves x and product on
        // together.
        for (int i = 1; i < input.periodT; ++i)
            liapunovStep(lambda, x, product);
        table.push_back({lambda, estimateFromProduct(plan, product).exponent});
    }
    return table;
}

Table spectrumTable()
{
    PowerSpectrumInput input{.lambda = 3.9L,
                             .iterations = 300,
                             .transientIterations = 10,
                             .kStart = 3,
                             .kEnd = 140,
                             .resolutionX = 137,
                             .resolutionY = 60};
    const PowerSpectrumPlan plan = planPowerSpectrum(input);
    // The buffer gets its length from the plan before the orbit is computed into it.
    std::vector<long double> orbit(spectrumOrbitLength(plan));
    computeSpectrumOrbit(plan, orbit);
    Table table;
    // Both ends are included: k from 3 to 140 gives 138 rows, one more than the 137 columns of the
    // picture.
    for (std::int32_t k = input.kStart; k <= input.kEnd; ++k)
        table.push_back({static_cast<long double>(k), spectralPower(orbit, k)});
    return table;
}

Table densityTable()
{
    InvariantDensityInput input{.lambda = 3.7L,
                                .binWidth = (0.9L - 0.2L) / 70,
                                .clipFrom = 0.2L,
                                .clipTo = 0.9L,
                                .iterations = 5000,
                                .resolutionY = 60};
    const InvariantDensityPlan plan = planInvariantDensity(input);
    // One counter for each bin, kept as long double so that it can stand in a row unchanged.
    std::vector<long double> counts(static_cast<std::size_t>(plan.width), 0.0L);
    long double x = input.x0;
    // The bound is included, so 5001 steps are made, and x0 itself is not counted because x is
    // stepped before it is sorted into a bin.
    for (int i = 0; i <= input.iterations; ++i) {
        x = logisticStep(input.lambda, x);
        // An x without a bin is passed over, and so is a bin at plan.width or beyond, for which
        // counts has no place.
        if (std::optional<std::int32_t> bin = densityBin(plan, x); bin && *bin < plan.width)
            counts[static_cast<std::size_t>(*bin)] += 1;
    }
    Table table;
    // Edges are multiplied out from clipFrom and not summed up, so rounding does not pile up and
    // one row's upper edge is exactly the next row's lower edge. The bin width is 0.7 / 70 = 0.01,
    // so bin 1 runs from about 0.21 to 0.22.
    for (std::int32_t b = 0; b < plan.width; ++b)
        table.push_back({input.clipFrom + b * input.binWidth, input.clipFrom + (b + 1) * input.binWidth,
                         counts[static_cast<std::size_t>(b)]});
    return table;
}

Table autocorrelationTable()
{
    AutocorrelationInput input{.lambda = 3.95L,
                               .averagingIterations = 400,
                               .correlationIterations = 300,
                               .resolutionX = 90,
                               .resolutionY = 60};
    const AutocorrelationPlan plan = planAutocorrelation(input);
    std::vector<long double> series(seriesLength(plan));
    long double x = input.x0;
    // Each sample is stored before the step, so series[0] is x0 itself.
    for (long double& sample : series) {
        sample = x;
        x = logisticStep(input.lambda, x);
    }
    const long double mean = orbitMean(plan);
    Table table;
    for (std::int32_t d = 0; d < input.resolutionX; ++d) {
        long double sum = 0.0L;
        // t starts at 1, so x0 is left out of the first factor. The largest index is 300 + 89 =
        // 389, which the length taken from the plan has to cover.
        for (std::int32_t t = 1; t <= input.correlationIterations; ++t)
            sum += (series[static_cast<std::size_t>(t)] - mean) * (series[static_cast<std::size_t>(t + d)] - mean);
        // The row holds the kernel's value, since the table is compared exactly. The plain sum
        // beside it is a second way to the same number and is held only to 1e-15, as its rounding
        // may differ.
        table.push_back({static_cast<long double>(d), autocovariance(plan, series, mean, d)});
        EXPECT_NEAR(static_cast<double>(table.back()[1]), static_cast<double>(sum / input.correlationIterations),
                    1e-15);
    }
    return table;
}

// Each start value's orbit, read from the text as the start value dialog
// reads it.
Table constructionTable()
{
    Table table;
    for (const char* text : {"0.15", "0.8"}) {
        const long double start = textToExtended(text);
        long double x = start;
        // Step 0 is the start itself, so each start gives 8 rows and the table 16.
        for (int step = 0; step <= 7; ++step) {
            table.push_back({start, static_cast<long double>(step), x});
            // The order of the products matters for the last bit, and the rows are compared
            // exactly. From 0.15 the first step is 0.585 * 0.85 = 0.49725.
            x = (3.9L * x) * (1.0L - x);
        }
    }
    return table;
}

// A command line, the header its table must carry and the function that works out the same rows
// here. The function repeats the arguments as numbers of its own, so a change to one needs the
// same change in the other.
struct DataCase {
    const char* name;
    std::vector<std::string> arguments;
    const char* header;
    Table (*expected)();
};

void PrintTo(const DataCase& c, std::ostream* out)
{
    *out << c.name;
}

const DataCase cases[] = {
    {"Bifurcation",
     {"bifurcation", "lambdaMin=3.2", "resolutionX=120", "resolutionY=90", "transientIterations=300",
      "plotIterations=77"},
     "lambda,x",
     bifurcationTable},
    {"Liapunov",
     {"liapunov", "lambdaMin=2.9", "resolutionX=100", "resolutionY=60", "periodT=1234"},
     "lambda,exponent",
     liapunovTable},
    {"Spectrum",
     {"spectrum", "lambda=3.9", "iterations=300", "transientIterations=10", "kStart=3", "kEnd=140", "resolutionX=137",
      "resolutionY=60"},
     "k,power",
     spectrumTable},
    {"Density",
     {"density", "lambda=3.7", "clipFrom=0.2", "clipTo=0.9", "resolutionX=70", "resolutionY=60", "iterations=5000"},
     "from,to,count",
     densityTable},
    {"Autocorrelation",
     {"autocorrelation", "lambda=3.95", "averagingIterations=400", "correlationIterations=300", "resolutionX=90",
      "resolutionY=60"},
     "lag,correlation",
     autocorrelationTable},
    {"Construction",
     {"construction", "lambda=3.9", "startValues=0.15,0.8", "steps=7"},
     "start,step,x",
     constructionTable},
};

class RenderDataTest : public ::testing::TestWithParam<DataCase> {};

TEST_P(RenderDataTest, NumbersOfTheCalculation)
{
    ScratchFolder folder;
    std::vector<std::string> arguments = GetParam().arguments;
    arguments.insert(arguments.end(), {"-o", "data.csv", "--quiet"});
    const RenderRun run = runRender(arguments, folder.path());
    ASSERT_EQ(run.status, 0) << run.errorOutput;
    Table read;
    ASSERT_TRUE(readWithPython(folder.path() / "data.csv", GetParam().header, read));
    // Worked out only after the program's table has been read.
    const Table expected = GetParam().expected();
    ASSERT_FALSE(expected.empty());
    // Equal sizes are asserted first, because the loop indexes both tables by the same i.
    ASSERT_EQ(read.size(), expected.size());
    // Rows are compared as whole vectors and without tolerance, so a wrong number of columns fails
    // too. The row named in the message counts from 1 and leaves out the header.
    for (std::size_t i = 0; i < expected.size(); ++i)
        ASSERT_EQ(read[i], expected[i]) << "row " << i + 1;
}

INSTANTIATE_TEST_SUITE_P(Analyses, RenderDataTest, ::testing::ValuesIn(cases),
                         [](const ::testing::TestParamInfo<DataCase>& info) { return info.param.name; });

// A Mandelbrot table covers every pixel once, bottom row first, with counts
// up to the limit and the limit + 1 of the set's filled interior.
TEST(RenderMandelbrotDataTest, CountsOfThePicture)
{
    ScratchFolder folder;
    const RenderRun run = runRender({"mandelbrot", "xMin=-2", "xMax=0.6", "yMin=-1.1", "yMax=1.1", "iterations=300",
                                     "resolutionX=83", "resolutionY=71", "-o", "data.csv", "--quiet"},
                                    folder.path());
    ASSERT_EQ(run.status, 0) << run.errorOutput;
    Table read;
    ASSERT_TRUE(readWithPython(folder.path() / "data.csv", "x,y,count", read));
    // 83 * 71 = 5893 rows, one for each pixel.
    ASSERT_EQ(read.size(), 83u * 71u);
    std::size_t filled = 0;
    for (std::size_t i = 0; i < read.size(); ++i) {
        // x runs fastest: row 100 must be x = 17, y = 1. Since each index fixes its own pixel,
        // none can be missing or come twice.
        ASSERT_EQ(read[i][0], static_cast<long double>(i % 83));
        ASSERT_EQ(read[i][1], static_cast<long double>(i / 83));
        const auto count = static_cast<IterationCount>(read[i][2]);
        // One more than the limit of 300 marks a filled pixel, which is counted apart before the
        // limit is checked for the others.
        if (count == 301) {
            ++filled;
            continue;
        }
        ASSERT_LE(count, 300u);
    }
    // Without a filled pixel the special count would never have been tried; this view takes in the
    // inside of the set around 0.
    EXPECT_GT(filled, 0u);
}

} // namespace
