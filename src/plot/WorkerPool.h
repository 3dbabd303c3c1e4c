// The program's one pool of calculation workers, sized from the machine
// (VORLIX_THREADS=N pins it; 1 leaves every calculation on its own thread).
// A calculation thread hands out independent work as a stream of indices
// and takes part in it itself; several calculations share the workers
// fairly, one index at a time from each in turn. Workers run at a lower
// priority than the rest of the program.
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
    // Runs task(i) for the indices 0 … count − 1, handed out in ascending
    // order to the workers and to its owner (runNext), never at or beyond
    // a limit the owner raises as it goes; so the owner bounds how far the
    // workers run ahead of it. Destroying the stream withdraws what was not
    // handed out and waits for the tasks still running.
    class Stream {
    public:
        Stream(WorkerPool& pool, std::size_t count, std::size_t limit, std::function<void(std::size_t)> task);
        ~Stream();

        Stream(const Stream&) = delete;
        Stream& operator=(const Stream&) = delete;

        // Whether a call may wait for the pool's lock or gives up when a
        // worker holds it: a worker preempted while holding it would
        // otherwise hold up the caller, who draws, for a time slice.
        enum class LockWait { Block, IfFree };

        // What runNext did.
        enum class Take { Ran, NoneFree, Busy };

        // Lets the indices below limit be handed out; false when it gave up
        // on a busy lock (IfFree) and changed nothing.
        bool raiseLimit(std::size_t limit, LockWait wait = LockWait::Block);

        // Runs the next index on the calling thread: Ran, NoneFree when
        // none may be handed out now, or Busy when it gave up on the lock.
        Take runNext(LockWait wait = LockWait::Block);

    private:
        friend class WorkerPool;

        // Whether an index may be handed out; under the pool's lock.
        bool available() const { return next_ < limit_ && next_ < count_; }
        void run(std::size_t index);

        WorkerPool& pool_;
        const std::function<void(std::size_t)> task_;
        const std::size_t count_;
        std::size_t next_ = 0;   // under the pool's lock
        std::size_t limit_;      // under the pool's lock
        bool queued_ = false;    // under the pool's lock: in the pool's queue
        std::size_t finished_ = 0; // under finishedLock_
        std::mutex finishedLock_;
        std::condition_variable finishedChanged_;
    };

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
    void workerLoop();
    // Takes the next index of some stream in turn; false when the pool stops.
    bool takeWork(Stream*& stream, std::size_t& index);

    std::mutex lock_;
    std::condition_variable workAvailable_;
    std::deque<Stream*> streams_;
    bool stopping_ = false;
    std::vector<std::thread> workers_;
};
