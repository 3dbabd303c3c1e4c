// The units of one calculation shared among processes that all run the
// same calculation: each process computes the units of its own chunks and
// sends their results to the gathering process (rank 0), which takes every
// unit in order as from its own workers (see computeInOrder). The
// transport is the program's: none is installed unless it shares its work.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class UnitShare {
public:
    virtual ~UnitShare() = default;

    // This process, 0 the one that gathers, and how many take part.
    virtual int rank() const = 0;
    virtual int ranks() const = 0;
    // Sends the results of this process's next chunk of run `run` to the
    // gathering process; the bytes are kept until they have gone.
    virtual void send(std::uint32_t run, std::vector<std::byte> bytes) = 0;
    // Lets the chunks sent move on while this process computes; called
    // after every unit it computes.
    virtual void progress() {}
    // The results of the next chunk of run `run` from process `from`; when
    // they cannot be had the job ends with one message, never returning.
    virtual std::vector<std::byte> receive(int from, std::uint32_t run) = 0;
    // Ends the whole job with one message; never returns.
    [[noreturn]] virtual void abandon(const std::string& line) = 0;

    // Numbers the shared runs; every process starts the same runs in the
    // same order, so the same run has the same number everywhere.
    std::uint32_t nextRun() { return runs_.fetch_add(1, std::memory_order_relaxed); }

    // The share the calculations use, null when this process computes
    // every unit itself.
    static UnitShare* installed();
    static void install(UnitShare* share);

private:
    std::atomic<std::uint32_t> runs_{0};
};
