/*
 * Starts detached threads and tracks each from Starting to Ended, so others can wait for one or
 * for all. startThread books a record before the thread exists; run points current_ at it, calls
 * the start routine and hands the record to markEnded. In between, the call observer or
 * noteQueueCreated settles the state. lock_ guards the map, live_ and the ended lists, while
 * states and starting_ are atomic, so a thread can settle without the lock.
 */
#include "platform/dos/ThreadRegistry.h"

#include "platform/base/CallEntry.h"

#include <pthread.h>

#include <algorithm>
#include <chrono>
#include <cstring>

struct ThreadRegistry::Record {
    TID tid = 0;
    // Written only by the thread itself, read by anyone.
    std::atomic<ThreadState> state{ThreadState::Starting};

    ~Record()
    {
        // A record in ownRecord_ dies when its thread exits; clearing current_ keeps later code on
        // that thread from following a dangling pointer.
        if (current_ == this)
            current_ = nullptr;
    }
};

struct ThreadRegistry::Launch {
    ThreadRegistry* registry;
    std::shared_ptr<Record> record;
    void (*start)(void*);
    void* arg;
};

thread_local ThreadRegistry::Record* ThreadRegistry::current_ = nullptr;
thread_local std::unique_ptr<ThreadRegistry::Record> ThreadRegistry::ownRecord_;

namespace {

// True when CALL settles a starting thread as a worker: a window, graphics
// or device call, except the two every thread makes before its queue exists.
bool settlesThread(const char* call)
{
    if (call == nullptr)
        return false;
    // The match is by prefix and case-sensitive: "DevOpenDC" settles the thread, "DosSleep" leaves
    // it Starting.
    if (std::strncmp(call, "Win", 3) != 0 && std::strncmp(call, "Gpi", 3) != 0
        && std::strncmp(call, "Dev", 3) != 0)
        return false;
    return std::strcmp(call, "WinInitialize") != 0 && std::strcmp(call, "WinCreateMsgQueue") != 0;
}

} // namespace

ThreadRegistry::ThreadRegistry()
{
    installCallObserver([](const char* call) { instance().noteCall(call); });
}

ThreadRegistry& ThreadRegistry::instance()
{
    // Never destroyed: detached threads may still report in during exit.
    static ThreadRegistry* registry = new ThreadRegistry;
    return *registry;
}

// Returns the calling thread's record, creating one for a thread that
// beginThread did not start.
ThreadRegistry::Record& ThreadRegistry::currentRecord()
{
    if (current_ == nullptr) {
        ownRecord_ = std::make_unique<Record>();
        // Ids come from the counter startThread uses, so they never clash, but the record stays
        // out of records_: waitThread reports such an id as Unknown.
        ownRecord_->tid = nextTid_.fetch_add(1);
        ownRecord_->state.store(ThreadState::Worker);
        current_ = ownRecord_.get();
    }
    return *current_;
}

TID ThreadRegistry::currentTid()
{
    return currentRecord().tid;
}

ThreadState ThreadRegistry::currentState()
{
    return currentRecord().state.load();
}

bool ThreadRegistry::currentIsStarted()
{
    return current_ != nullptr && current_ != ownRecord_.get();
}

std::optional<ThreadState> ThreadRegistry::stateOf(TID tid)
{
    std::lock_guard<std::mutex> guard(lock_);
    auto it = records_.find(tid);
    if (it != records_.end())
        return it->second->state.load();
    if (forgottenEnded(tid))
        return ThreadState::Ended;
    return std::nullopt;
}

void ThreadRegistry::noteCall(const char* call)
{
    Record* record = current_;
    // Reads current_ directly, so a call from an unregistered thread creates no record. The
    // relaxed load is only a quick filter; leaveStarting checks again atomically.
    if (record == nullptr || record->state.load(std::memory_order_relaxed) != ThreadState::Starting)
        return;
    if (settlesThread(call))
        leaveStarting(*record, ThreadState::Worker);
}

void ThreadRegistry::noteQueueCreated()
{
    Record& record = currentRecord();
    leaveStarting(record, ThreadState::QueueOwner);
    // A thread that had already settled as a worker is promoted here, without touching starting_ a
    // second time.
    ThreadState expected = ThreadState::Worker;
    record.state.compare_exchange_strong(expected, ThreadState::QueueOwner);
}

// Moves a Starting record to state TO; no change for any other state.
void ThreadRegistry::leaveStarting(Record& record, ThreadState to)
{
    ThreadState expected = ThreadState::Starting;
    // Only the exchange that succeeds lowers starting_, so a record is counted out once.
    if (record.state.compare_exchange_strong(expected, to))
        starting_.fetch_sub(1);
}

bool ThreadRegistry::hasStartingThreads()
{
    return starting_.load() > 0;
}

std::size_t ThreadRegistry::liveThreads()
{
    std::lock_guard<std::mutex> guard(lock_);
    return live_;
}

bool ThreadRegistry::waitAllEnded(int timeoutMs)
{
    std::unique_lock<std::mutex> guard(lock_);
    return ended_.wait_for(guard, std::chrono::milliseconds(std::max(timeoutMs, 0)),
                           [this] { return live_ == 0; });
}

TID ThreadRegistry::startThread(void (*start)(void*), void* arg, std::size_t stackBytes)
{
    auto record = std::make_shared<Record>();
    const TID tid = nextTid_.fetch_add(1);
    record->tid = tid;
    // Counting and booking come before pthread_create because the new thread may reach markEnded
    // before this function returns.
    starting_.fetch_add(1);
    {
        std::lock_guard<std::mutex> guard(lock_);
        records_[tid] = record;
        ++live_;
    }

    auto launch = std::make_unique<Launch>(Launch{this, record, start, arg});
    bool started = false;
    pthread_attr_t attr;
    if (pthread_attr_init(&attr) == 0) {
        pthread_t thread;
        started = pthread_attr_setstacksize(&attr, stackBytes) == 0
                  && pthread_attr_setdetachstate(&attr, PTHREAD_CREATE_DETACHED) == 0
                  && pthread_create(&thread, &attr, &ThreadRegistry::run, launch.get()) == 0;
        pthread_attr_destroy(&attr);
    }
    if (started) {
        // The new thread owns the launch by now and may have deleted it; release() only gives up
        // the pointer.
        launch.release();
        return tid;
    }

    {
        std::lock_guard<std::mutex> guard(lock_);
        records_.erase(tid);
        --live_;
    }
    starting_.fetch_sub(1);
    // Undoing the booking may have brought live_ back to 0, which waitAllEnded waits for.
    ended_.notify_all();
    return 0;
}

// Thread body: runs the start routine, then reports the thread ended.
void* ThreadRegistry::run(void* launchPtr)
{
    std::unique_ptr<Launch> launch(static_cast<Launch*>(launchPtr));
    current_ = launch->record.get();
    launch->start(launch->arg);
    // The launch shares ownership of the record, so it outlives its removal from records_ until
    // run returns.
    launch->registry->markEnded(*launch->record);
    current_ = nullptr;
    return nullptr;
}

// Marks RECORD ended, forgets the record of the oldest ended thread beyond
// ENDED_LIMIT and wakes everyone waiting for threads to end.
void ThreadRegistry::markEnded(Record& record)
{
    {
        std::lock_guard<std::mutex> guard(lock_);
        // A thread that ends without settling still counts in starting_. The change is made under
        // lock_ so a waiter cannot miss it between its check and its sleep.
        if (record.state.exchange(ThreadState::Ended) == ThreadState::Starting)
            starting_.fetch_sub(1);
        --live_;
        endedOrder_.push_back(record.tid);
        if (endedOrder_.size() > ENDED_LIMIT)
            forgetOldestEnded();
    }
    ended_.notify_all();
}

void ThreadRegistry::forgetOldestEnded()
{
    const TID tid = endedOrder_.front();
    endedOrder_.pop_front();
    records_.erase(tid);
    // Ids index the bits directly: dropping id 9 from an empty vector grows it to 10 entries, with
    // 0 to 8 false.
    if (forgotten_.size() <= tid)
        forgotten_.resize(tid + 1);
    forgotten_[tid] = true;
}

bool ThreadRegistry::forgottenEnded(TID tid) const
{
    return tid < forgotten_.size() && forgotten_[tid];
}

ThreadWait ThreadRegistry::waitThread(TID tid, bool block)
{
    std::unique_lock<std::mutex> guard(lock_);
    auto it = records_.find(tid);
    if (it == records_.end())
        return forgottenEnded(tid) ? ThreadWait::Ended : ThreadWait::Unknown;
    // The wait releases lock_, and later endings may then drop this record from the map; the copy
    // keeps it alive for the predicate.
    std::shared_ptr<Record> record = it->second;
    if (!block)
        return record->state.load() == ThreadState::Ended ? ThreadWait::Ended : ThreadWait::Running;
    ended_.wait(guard, [&record] { return record->state.load() == ThreadState::Ended; });
    return ThreadWait::Ended;
}
