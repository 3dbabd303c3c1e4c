#include "plot/WorkerPool.h"

#include <cstdlib>
#include <string>

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

struct WorkerPool::Batch {
    const std::function<void(std::size_t)>* task = nullptr;
    std::size_t count = 0;
    std::size_t next = 0;  // under the pool's lock
    std::size_t done = 0;  // under doneLock
    std::mutex doneLock;
    std::condition_variable allDone;
};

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
    if (count == 0)
        return;
    if (workers_.empty() || count == 1) {
        for (std::size_t i = 0; i < count; ++i)
            task(i);
        return;
    }
    Batch batch;
    batch.task = &task;
    batch.count = count;
    {
        std::lock_guard<std::mutex> guard(lock_);
        batches_.push_back(&batch);
    }
    workAvailable_.notify_all();
    for (;;) {
        std::size_t index;
        {
            std::lock_guard<std::mutex> guard(lock_);
            if (batch.next >= batch.count)
                break;
            index = batch.next++;
            if (batch.next == batch.count)
                std::erase(batches_, &batch);
        }
        runIndex(batch, index);
    }
    std::unique_lock<std::mutex> wait(batch.doneLock);
    batch.allDone.wait(wait, [&] { return batch.done == batch.count; });
}

void WorkerPool::workerLoop()
{
    lowerPriority();
    Batch* batch = nullptr;
    std::size_t index = 0;
    while (takeWork(batch, index))
        runIndex(*batch, index);
}

// Round robin over the batches: each take moves the batch to the back, so
// calculations running at once share the workers.
bool WorkerPool::takeWork(Batch*& batch, std::size_t& index)
{
    std::unique_lock<std::mutex> guard(lock_);
    workAvailable_.wait(guard, [&] { return stopping_ || !batches_.empty(); });
    if (stopping_)
        return false;
    batch = batches_.front();
    batches_.pop_front();
    index = batch->next++;
    if (batch->next < batch->count)
        batches_.push_back(batch);
    return true;
}

// The count is taken under the batch's lock, so the caller cannot see the
// batch done and discard it while this thread still touches it.
void WorkerPool::runIndex(Batch& batch, std::size_t index)
{
    (*batch.task)(index);
    std::lock_guard<std::mutex> guard(batch.doneLock);
    if (++batch.done == batch.count)
        batch.allDone.notify_all();
}
