#include "RatioReporter.h"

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
        auto& [sum, count] = rates_[run.run_name.str()];
        if (run.run_type == Run::RT_Iteration) {
            sum += counter->second.value;
            ++count;
        } else if (run.aggregate_name == "mean") {
            sum = counter->second.value;
            count = 1;
        }
    }
}

double RatioReporter::meanRate(const std::string& name) const
{
    const auto found = rates_.find(name);
    if (found == rates_.end() || found->second.second == 0) {
        return 0.0;
    }
    return found->second.first / found->second.second;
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
        const double kernel = meanRate(pair.kernel);
        const double bare = meanRate(pair.bareLoop);
        if (kernel == 0.0 || bare == 0.0) {
            continue;
        }
        std::snprintf(line, sizeof line, "%-36s %14.4g %14.4g %7.3f\n", pair.kernel.c_str(), kernel,
                      bare, kernel / bare);
        out << line;
    }
    out.flush();
}
