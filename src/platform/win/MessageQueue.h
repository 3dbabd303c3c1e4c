// A thread's message queue: posted messages, messages sent to the thread's
// windows by other threads, and the windows that wait for WM_PAINT.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <set>

#include "platform/win/WinTypes.h"
#include "platform/win/WindowOps.h"

// A message sent from one thread to a window of another, waiting for its
// result. `done` and `result` are guarded by *waitMutex.
struct SentMessage {
    HWND hwnd = NULLHANDLE;
    ULONG msg = 0;
    MPARAM mp1 = nullptr;
    MPARAM mp2 = nullptr;
    MRESULT result = nullptr;
    bool done = false;
    std::mutex* waitMutex = nullptr;
    std::condition_variable* waitCv = nullptr;
};

enum class QueueWait { Block, NoBlock };
enum class QueueRemove { Remove, Keep };

class MessageQueue {
public:
    MessageQueue(HMQ handle, TID thread, LONG sizeHint);

    HMQ handle() const { return handle_; }
    TID thread() const { return thread_; }

    // Appends a posted message; false when the queue is shut down. A mouse
    // move replaces one still queued for the same window when no other
    // input was queued after it, as the window system merges moves. The
    // message's number in the order of posting goes to *number when given.
    bool post(const QMSG& message, std::uint64_t* number = nullptr);
    // Hands a message sent by another thread to this queue; false when the
    // queue is shut down (the sender then gets 0 at once).
    bool deliverSent(SentMessage* message);
    // Records that a window of this thread needs painting, or no longer does.
    void addInvalid(HWND hwnd);
    void removeInvalid(HWND hwnd);

    // Next message for the owning thread, in the order sent (handled here,
    // never returned), posted, then WM_PAINT. With Block it waits; with
    // NoBlock it returns false at once when nothing matches.
    bool next(QMSG& out, HWND filter, ULONG first, ULONG last, QueueRemove remove, QueueWait wait);
    // Makes this queue's thread the one waiting for `message`'s result;
    // called before the message is handed to its target.
    void attachReply(SentMessage& message);
    // Waits until `message` (sent by this queue's thread) has its result,
    // handling messages sent to this thread meanwhile.
    void waitForReply(SentMessage& message);
    // Stores the result of a sent message and wakes its sender.
    static void complete(SentMessage* message, MRESULT result);

    // True while the owning thread waits in next() with nothing it would
    // take: messages its wait filters out (a nested loop that reads one
    // window's messages only) do not count.
    bool idle();
    // Waits until the owning thread has handled every message posted up to
    // number `last` (or the queue is shut down); true when it has. It gives
    // up once `patience` passes without one of them handled, so a slow
    // owner gets each message its time and one busy for good holds the
    // caller that long only. A message counts as handled once the owner
    // asks for its next message, also from a loop nested in its handler.
    bool waitHandled(std::uint64_t last, std::chrono::steady_clock::duration patience);
    // Ends the queue: every pending sent message gets the result 0.
    void shutdown();

private:
    // What a wait in next() takes: one window (or any) and a message range.
    struct Filter {
        HWND hwnd = NULLHANDLE;
        ULONG first = 0;
        ULONG last = 0;
    };

    // A posted message with its number in the order of posting.
    struct Posted {
        QMSG message;
        std::uint64_t number;
    };

    bool mergeMove(const QMSG& message);
    std::size_t unhandledLocked(std::uint64_t last) const;
    void noteHandlingEnded();
    std::deque<Posted>::iterator findPosted(const Filter& filter);
    HWND findPaint(const Filter& filter) const;
    bool takePosted(QMSG& out, const Filter& filter, QueueRemove remove);
    bool takePaint(QMSG& out, const Filter& filter);
    void handleSentLocked(std::unique_lock<std::mutex>& lock);

    const HMQ handle_;
    const TID thread_;
    std::mutex mutex_;
    std::condition_variable wake_;
    // Wakes the threads in waitHandled.
    std::condition_variable handled_;
    std::deque<Posted> posted_;
    std::uint64_t postedCount_ = 0;
    // The number of the posted message the owner took last and may still
    // be handling; 0 once it asked for the next one.
    std::uint64_t handling_ = 0;
    int handledWaiters_ = 0;
    std::deque<SentMessage*> sent_;
    std::set<HWND> invalid_;
    bool waiting_ = false;
    Filter waitingFor_;
    bool dead_ = false;
};

// Counts every change of any queue, so that an idle check can see whether
// anything happened while it looked.
std::atomic<unsigned long>& queueActivity();

// Calls a window's procedure, noting how the message reached it (defined
// with the message calls).
MRESULT callWindowProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2, MessageDelivery delivery);
