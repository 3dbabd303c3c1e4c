// Console output of Google Benchmark followed by the speed of each kernel
// relative to its bare arithmetic loop (or to the kernel it replaces).
#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

class RatioReporter : public benchmark::ConsoleReporter {
public:
    // A kernel run compared with the bare loop run of the same arithmetic.
    struct Pair {
        std::string kernel;
        std::string bareLoop;
    };

    // counterName is the rate counter both runs of a pair report.
    RatioReporter(OutputOptions options, std::string counterName, std::vector<Pair> pairs);

    void ReportRuns(const std::vector<Run>& reports) override;
    void Finalize() override;

private:
    // The best counter value over the repetitions of a run (their mean
    // aggregate when only aggregates are reported): the machine is shared,
    // and a disturbed repetition only ever runs slower. 0 when absent.
    double bestRate(const std::string& name) const;

    std::string counterName_;
    std::vector<Pair> pairs_;
    std::map<std::string, double> bestRates_; // over the single repetitions
    std::map<std::string, double> meanRates_; // the mean aggregates
};
