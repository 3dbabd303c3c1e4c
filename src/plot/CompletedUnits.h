// Which units of an ordered computation are done, for the one thread that
// consumes them in unit order while workers compute ahead: a ring of slots,
// unit u in slot u % slots, so at most `slots` units may be in hand at once.
// Marking and testing take no lock (a worker holding one could be preempted
// and stall the consumer); only a consumer that has to wait sleeps.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>

class CompletedUnits {
public:
    explicit CompletedUnits(std::size_t slots);

    // Called by the thread that computed UNIT, after writing its result.
    void markDone(std::size_t unit);

    // True once UNIT is done; its result may then be read.
    bool isDone(std::size_t unit) const;

    // Returns once UNIT is done.
    void waitFor(std::size_t unit);

private:
    const std::size_t slots_;
    std::unique_ptr<std::atomic<std::size_t>[]> doneUnit_; // unit + 1 of the slot's last done unit, 0 for none
    std::atomic<bool> waiting_{false};
    std::mutex lock_;
    std::condition_variable changed_;
};
