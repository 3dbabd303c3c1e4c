#include "plot/WorkerPool.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

// Workers yield to the window and GUI threads.
void lowerPriority()
{
    const auto tid = static_cast<id_t>(syscall(SYS_gettid));
    setpriority(PRIO_PROCESS, tid, 10);
}

} // namespace

WorkerPool& WorkerPool::instance()
{
    // Never destroyed: calculation threads may still run during exit.
    static WorkerPool* pool = new WorkerPool(configuredLanes());
    return *pool;
}

std::size_t WorkerPool::configuredLanes()
{
    if (const char* pinned = std::getenv("VORLIX_THREADS")) {
        char* end = nullptr;
        const long lanes = std::strtol(pinned, &end, 10);
        if (end != pinned && *end == '\0' && lanes > 0)
            return static_cast<std::size_t>(lanes);
    }
    const unsigned hardware = std::thread::hardware_concurrency();
    return hardware > 0 ? hardware : 1;
}

WorkerPool::WorkerPool(std::size_t lanes)
{
    for (std::size_t i = 1; i < lanes; ++i)
        workers_.emplace_back([this] { workerLoop(); });
}

WorkerPool::~WorkerPool()
{
    {
        std::lock_guard<std::mutex> guard(lock_);
        stopping_ = true;
    }
    workAvailable_.notify_all();
    for (std::thread& worker : workers_)
        worker.join();
}

void WorkerPool::parallelFor(std::size_t count, const std::function<void(std::size_t)>& task)
{
    if (workers_.empty() || count == 1) {
        for (std::size_t i = 0; i < count; ++i)
            task(i);
        return;
    }
    Stream stream(*this, count, count, task);
    while (stream.runNext() == Stream::Take::Ran) {
    }
}

void WorkerPool::workerLoop()
{
    lowerPriority();
    Stream* stream = nullptr;
    std::size_t index = 0;
    while (takeWork(stream, index))
        stream->run(index);
}

// Round robin over the streams: each take moves the stream to the back, so
// calculations running at once share the workers.
bool WorkerPool::takeWork(Stream*& stream, std::size_t& index)
{
    std::unique_lock<std::mutex> guard(lock_);
    workAvailable_.wait(guard, [&] { return stopping_ || !streams_.empty(); });
    if (stopping_)
        return false;
    stream = streams_.front();
    streams_.pop_front();
    index = stream->next_++;
    if (stream->available())
        streams_.push_back(stream);
    else
        stream->queued_ = false;
    return true;
}

WorkerPool::Stream::Stream(WorkerPool& pool, std::size_t count, std::size_t limit,
                           std::function<void(std::size_t)> task)
    : pool_(pool), task_(std::move(task)), count_(count), limit_(limit)
{
    {
        std::lock_guard<std::mutex> guard(pool_.lock_);
        if (!available())
            return;
        pool_.streams_.push_back(this);
        queued_ = true;
    }
    pool_.workAvailable_.notify_all();
}

// Nothing more is handed out; the tasks already taken may still run on the
// workers and use what the owner lent them, so they are waited for.
WorkerPool::Stream::~Stream()
{
    std::size_t handedOut;
    {
        std::lock_guard<std::mutex> guard(pool_.lock_);
        limit_ = next_;
        if (queued_)
            std::erase(pool_.streams_, this);
        queued_ = false;
        handedOut = next_;
    }
    std::unique_lock<std::mutex> wait(finishedLock_);
    finishedChanged_.wait(wait, [&] { return finished_ == handedOut; });
}

// Workers sleep only while no stream is queued, so they are woken when this
// one joins the queue: every worker when several indices became free.
bool WorkerPool::Stream::raiseLimit(std::size_t limit, LockWait wait)
{
    std::unique_lock<std::mutex> guard(pool_.lock_, std::defer_lock);
    if (wait == LockWait::Block)
        guard.lock();
    else if (!guard.try_lock())
        return false;
    if (limit <= limit_)
        return true;
    limit_ = limit;
    if (queued_ || !available())
        return true;
    pool_.streams_.push_back(this);
    queued_ = true;
    const std::size_t freed = std::min(limit_, count_) - next_;
    guard.unlock();
    if (freed > 1)
        pool_.workAvailable_.notify_all();
    else
        pool_.workAvailable_.notify_one();
    return true;
}

WorkerPool::Stream::Take WorkerPool::Stream::runNext(LockWait wait)
{
    std::size_t index;
    {
        std::unique_lock<std::mutex> guard(pool_.lock_, std::defer_lock);
        if (wait == LockWait::Block)
            guard.lock();
        else if (!guard.try_lock())
            return Take::Busy;
        if (!available())
            return Take::NoneFree;
        index = next_++;
        if (queued_ && !available()) {
            std::erase(pool_.streams_, this);
            queued_ = false;
        }
    }
    run(index);
    return Take::Ran;
}

// The count is taken under the stream's lock, so the owner cannot see the
// stream done and discard it while this thread still touches it.
void WorkerPool::Stream::run(std::size_t index)
{
    task_(index);
    std::lock_guard<std::mutex> guard(finishedLock_);
    ++finished_;
    finishedChanged_.notify_all();
}
