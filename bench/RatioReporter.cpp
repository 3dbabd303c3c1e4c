/*
 * Prints the usual console report while gathering one counter from the same runs, then ends with a
 * table of kernel rate over bare rate. ReportRuns only fills the two maps; the ratios wait for
 * Finalize because the two runs of a pair may arrive in different calls.
 */
#include "RatioReporter.h"

#include <algorithm>
#include <cstdio>
#include <ostream>

RatioReporter::RatioReporter(OutputOptions options, std::string counterName, std::vector<Pair> pairs)
    : ConsoleReporter(options), counterName_(std::move(counterName)), pairs_(std::move(pairs))
{
}

void RatioReporter::ReportRuns(const std::vector<Run>& reports)
{
    ConsoleReporter::ReportRuns(reports);
    for (const Run& run : reports) {
        const auto counter = run.counters.find(counterName_);
        if (run.error_occurred || counter == run.counters.end()) {
            continue;
        }
        const std::string name = run.run_name.str();
        if (run.run_type == Run::RT_Iteration) {
            // A name seen for the first time starts at 0.0, so repetitions of 2e8, 3e8 and 1e8
            // leave 3e8.
            double& best = bestRates_[name];
            best = std::max(best, static_cast<double>(counter->second.value));
        } else if (run.aggregate_name == "mean") {
            meanRates_[name] = counter->second.value;
        }
    }
}

double RatioReporter::bestRate(const std::string& name) const
{
    if (const auto best = bestRates_.find(name); best != bestRates_.end()) {
        return best->second;
    }
    const auto mean = meanRates_.find(name);
    return mean == meanRates_.end() ? 0.0 : mean->second;
}

void RatioReporter::Finalize()
{
    ConsoleReporter::Finalize();
    std::ostream& out = GetOutputStream();
    char line[160];
    std::snprintf(line, sizeof line, "\n%-36s %14s %14s %7s\n", "kernel (rate / bare loop rate)",
                  "kernel it/s", "bare it/s", "ratio");
    out << line;
    for (const Pair& pair : pairs_) {
        const double kernel = bestRate(pair.kernel);
        const double bare = bestRate(pair.bareLoop);
        // A pair with no rate for either side gets no row, which also keeps zero out of the
        // divisor; 3e8 against 4e8 prints 0.750.
        if (kernel == 0.0 || bare == 0.0) {
            continue;
        }
        std::snprintf(line, sizeof line, "%-36s %14.4g %14.4g %7.3f\n", pair.kernel.c_str(), kernel,
                      bare, kernel / bare);
        out << line;
    }
    out.flush();
}
