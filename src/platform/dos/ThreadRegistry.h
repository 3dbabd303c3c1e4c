// Book of every thread started with beginThread: its id, whether it is
// still starting up, has settled as a worker or queue owner, or has ended.
// The test driver uses it to tell when the program is idle and to check
// that nothing is left running. Of the threads that have ended only the
// ENDED_LIMIT that ended last keep their records; of an older one only a
// bit says it has ended, so a program that starts threads for hours keeps
// a small book.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "platform/base/BaseTypes.h"

enum class ThreadState { Starting, Worker, QueueOwner, Ended };

// Result of waiting for one thread.
enum class ThreadWait { Ended, Running, Unknown };

class ThreadRegistry {
public:
    static ThreadRegistry& instance();

    // Ended threads whose full records are kept.
    static constexpr std::size_t ENDED_LIMIT = 4096;

    // Id of the calling thread; threads not started by beginThread get one
    // on first use.
    TID currentTid();
    // State of the calling thread (Worker for threads beginThread did not start).
    ThreadState currentState();
    // True when beginThread started the calling thread.
    bool currentIsStarted();
    // State of a thread started by beginThread; empty for any other id.
    std::optional<ThreadState> stateOf(TID tid);

    // A platform call by the calling thread: a starting thread settles as a
    // worker on its first window, graphics or device call other than
    // WinInitialize and WinCreateMsgQueue.
    void noteCall(const char* call);
    // The calling thread created its message queue: it becomes a queue owner.
    void noteQueueCreated();

    // True while a beginThread thread has neither settled nor ended.
    bool hasStartingThreads();
    // beginThread threads that have not ended.
    std::size_t liveThreads();
    // Waits up to timeoutMs for every beginThread thread to end; true if they did.
    bool waitAllEnded(int timeoutMs);

    // Starts start(arg) on a detached thread with the given stack size and
    // registers it as Starting. Returns its id, or 0 if no thread started.
    TID startThread(void (*start)(void*), void* arg, std::size_t stackBytes);
    // Waits for thread tid to end (block) or only checks it.
    ThreadWait waitThread(TID tid, bool block);

private:
    struct Record;
    struct Launch;

    // Installs noteCall as the platform calls' activity note.
    ThreadRegistry();
    static void* run(void* launch);
    Record& currentRecord();
    void leaveStarting(Record& record, ThreadState to);
    void markEnded(Record& record);
    // Drops the record of the oldest ended thread beyond ENDED_LIMIT,
    // remembering only that it ended (the caller holds lock_).
    void forgetOldestEnded();
    // True when TID ended and its record was dropped (the caller holds lock_).
    bool forgottenEnded(TID tid) const;

    // The calling thread's record; the one a thread not started by
    // beginThread gets on first use is owned by ownRecord_.
    static thread_local Record* current_;
    static thread_local std::unique_ptr<Record> ownRecord_;

    std::atomic<TID> nextTid_{1};
    std::atomic<std::size_t> starting_{0};
    std::mutex lock_;
    std::condition_variable ended_;
    std::size_t live_ = 0;
    std::map<TID, std::shared_ptr<Record>> records_;
    std::deque<TID> endedOrder_; // ended threads still in records_, oldest first
    std::vector<bool> forgotten_; // by id: ended and dropped from records_
};
