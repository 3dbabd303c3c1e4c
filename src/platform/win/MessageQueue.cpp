#include "platform/win/MessageQueue.h"

#include <sched.h>

#include <chrono>

std::atomic<unsigned long>& queueActivity()
{
    static std::atomic<unsigned long> counter{0};
    return counter;
}

MessageQueue::MessageQueue(HMQ handle, TID thread, LONG /*sizeHint*/) : handle_(handle), thread_(thread) {}

bool MessageQueue::post(const QMSG& message)
{
    {
        std::lock_guard<std::mutex> guard(mutex_);
        if (dead_)
            return false;
        posted_.push_back(message);
        ++queueActivity();
    }
    wake_.notify_all();
    return true;
}

bool MessageQueue::deliverSent(SentMessage* message)
{
    {
        std::lock_guard<std::mutex> guard(mutex_);
        if (dead_)
            return false;
        sent_.push_back(message);
        ++queueActivity();
    }
    wake_.notify_all();
    return true;
}

void MessageQueue::addInvalid(HWND hwnd)
{
    {
        std::lock_guard<std::mutex> guard(mutex_);
        if (dead_ || !invalid_.insert(hwnd).second)
            return;
        ++queueActivity();
    }
    wake_.notify_all();
}

void MessageQueue::removeInvalid(HWND hwnd)
{
    std::lock_guard<std::mutex> guard(mutex_);
    invalid_.erase(hwnd);
}

static bool inRange(ULONG msg, ULONG first, ULONG last)
{
    if (first == 0 && last == 0)
        return true;
    return msg >= first && msg <= last;
}

bool MessageQueue::takePosted(QMSG& out, HWND filter, ULONG first, ULONG last, QueueRemove remove)
{
    for (auto it = posted_.begin(); it != posted_.end(); ++it) {
        if (filter != NULLHANDLE && it->hwnd != filter)
            continue;
        if (!inRange(it->msg, first, last))
            continue;
        out = *it;
        if (remove == QueueRemove::Remove)
            posted_.erase(it);
        return true;
    }
    return false;
}

bool MessageQueue::takePaint(QMSG& out, HWND filter, ULONG first, ULONG last)
{
    if (invalid_.empty() || !inRange(WM_PAINT, first, last))
        return false;
    for (HWND hwnd : invalid_) {
        if (filter != NULLHANDLE && hwnd != filter)
            continue;
        out = QMSG{hwnd, WM_PAINT, nullptr, nullptr, 0, {0, 0}, 0};
        return true;
    }
    return false;
}

// Handles one pending sent message; the lock is released during the call.
void MessageQueue::handleSentLocked(std::unique_lock<std::mutex>& lock)
{
    SentMessage* message = sent_.front();
    sent_.pop_front();
    lock.unlock();
    MRESULT result = callWindowProc(message->hwnd, message->msg, message->mp1, message->mp2);
    complete(message, result);
    ++queueActivity();
    lock.lock();
}

bool MessageQueue::next(QMSG& out, HWND filter, ULONG first, ULONG last, QueueRemove remove, QueueWait wait)
{
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        if (!sent_.empty()) {
            handleSentLocked(lock);
            continue;
        }
        if (takePosted(out, filter, first, last, remove) || takePaint(out, filter, first, last)) {
            ++queueActivity();
            return true;
        }
        if (wait == QueueWait::NoBlock) {
            lock.unlock();
            sched_yield();
            return false;
        }
        waiting_ = true;
        wake_.wait(lock);
        waiting_ = false;
    }
}

void MessageQueue::attachReply(SentMessage& message)
{
    message.waitMutex = &mutex_;
    message.waitCv = &wake_;
}

void MessageQueue::waitForReply(SentMessage& message)
{
    std::unique_lock<std::mutex> lock(mutex_);
    while (!message.done) {
        if (!sent_.empty()) {
            handleSentLocked(lock);
            continue;
        }
        wake_.wait(lock);
    }
}

void MessageQueue::complete(SentMessage* message, MRESULT result)
{
    std::lock_guard<std::mutex> guard(*message->waitMutex);
    message->result = result;
    message->done = true;
    message->waitCv->notify_all();
}

bool MessageQueue::idle()
{
    std::lock_guard<std::mutex> guard(mutex_);
    return dead_ || (waiting_ && sent_.empty() && posted_.empty() && invalid_.empty());
}

void MessageQueue::yieldUntilIdle(long limit)
{
    auto deadline = std::chrono::steady_clock::now() + std::chrono::microseconds(limit);
    while (!idle() && std::chrono::steady_clock::now() < deadline)
        sched_yield();
}

void MessageQueue::shutdown()
{
    std::deque<SentMessage*> pending;
    {
        std::lock_guard<std::mutex> guard(mutex_);
        dead_ = true;
        pending.swap(sent_);
        posted_.clear();
        invalid_.clear();
    }
    for (SentMessage* message : pending)
        complete(message, nullptr);
    ++queueActivity();
}
