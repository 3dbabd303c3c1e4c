/*
 * A thread measures how far each of its sleeps overruns and keeps the maximum in an atomic, until
 * the destructor stops and joins it.
 */
#include "support/SchedulingProbe.h"

namespace {

constexpr std::chrono::milliseconds NAP{5};

} // namespace

// thread_ is declared last, so the atomics that run() uses are initialized before it starts.
SchedulingProbe::SchedulingProbe() : thread_([this] { run(); }) {}

SchedulingProbe::~SchedulingProbe()
{
    stop_ = true;
    thread_.join();
}

std::chrono::milliseconds SchedulingProbe::worstLateness() const
{
    // The cast drops fractions: 1900 microseconds read as 1 ms.
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::microseconds(worstMicros_.load()));
}

void SchedulingProbe::run()
{
    using Clock = std::chrono::steady_clock;
    while (!stop_) {
        const Clock::time_point before = Clock::now();
        std::this_thread::sleep_for(NAP);
        const auto late = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - before - NAP).count();
        // Only this thread writes the value, so the test and the store need not be one atomic
        // step.
        if (late > worstMicros_)
            worstMicros_ = late;
    }
}
