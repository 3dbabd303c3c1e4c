// Which units of an ordered computation are done, for the one thread that
// consumes them in unit order while workers compute ahead: a ring of slots,
// unit u in slot u % slots, so at most `slots` units may be in hand at once.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <vector>

class CompletedUnits {
public:
    explicit CompletedUnits(std::size_t slots);

    // Called by the thread that computed UNIT.
    void markDone(std::size_t unit);

    bool isDone(std::size_t unit);

    // Returns once UNIT is done.
    void waitFor(std::size_t unit);

private:
    std::mutex lock_;
    std::condition_variable changed_;
    std::vector<std::size_t> doneUnit_; // unit + 1 of the slot's last done unit, 0 for none
};
