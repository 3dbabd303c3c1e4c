// How late the machine wakes a sleeping thread: a thread of the test that
// sleeps 5 ms again and again and keeps its worst lateness. A test whose
// bound is a few wake-ups adds that lateness for each, so the bound stays
// tight on an idle machine and still holds on a starved one.
#pragma once

#include <atomic>
#include <chrono>
#include <thread>

class SchedulingProbe {
public:
    SchedulingProbe();
    ~SchedulingProbe();
    SchedulingProbe(const SchedulingProbe&) = delete;
    SchedulingProbe& operator=(const SchedulingProbe&) = delete;

    // The worst lateness of a wake-up since the probe started.
    std::chrono::milliseconds worstLateness() const;

private:
    void run();

    std::atomic<bool> stop_{false};
    std::atomic<long long> worstMicros_{0};
    std::thread thread_;
};
