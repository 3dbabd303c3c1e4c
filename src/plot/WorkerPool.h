// The program's one pool of calculation workers, sized from the machine
// (VORLIX_THREADS=N pins it; 1 leaves every calculation on its own thread).
// A calculation thread hands out independent work with parallelFor and
// takes part in it itself; several calculations share the workers fairly,
// one index at a time from each in turn. Workers run at a lower priority
// than the rest of the program.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

class WorkerPool {
public:
    // The pool, started on first use.
    static WorkerPool& instance();

    explicit WorkerPool(std::size_t lanes);
    ~WorkerPool();

    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    // Lanes that run work at once: the workers and the calling thread.
    std::size_t lanes() const { return workers_.size() + 1; }

    // Runs task(i) for every i below count, on the workers and the calling
    // thread, and returns when all have run.
    void parallelFor(std::size_t count, const std::function<void(std::size_t)>& task);

    // The lanes the environment asks for: VORLIX_THREADS when it is a
    // positive number, otherwise the machine's hardware threads.
    static std::size_t configuredLanes();

private:
    struct Batch;

    void workerLoop();
    // Takes the next index of some batch in turn; false when the pool stops.
    bool takeWork(Batch*& batch, std::size_t& index);
    static void runIndex(Batch& batch, std::size_t index);

    std::mutex lock_;
    std::condition_variable workAvailable_;
    std::deque<Batch*> batches_;
    bool stopping_ = false;
    std::vector<std::thread> workers_;
};
