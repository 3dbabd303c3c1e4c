/*
 * Holds what a thread has waiting in three stores under one mutex: posted messages, messages sent
 * by other threads, and windows to be painted. Adding to a store signals wake_; the owning thread
 * collects in next(), which runs sent messages itself before it looks at posted ones and then at
 * painting. A sender waits on its own queue's mutex and condition until complete() fills in the
 * result. Posted messages carry rising numbers, from which waitHandled tells how far the owner has
 * come. Once shut down, the queue refuses new entries.
 */
#include "platform/win/MessageQueue.h"

#include <sched.h>

#include <chrono>

std::atomic<unsigned long>& queueActivity()
{
    static std::atomic<unsigned long> counter{0};
    return counter;
}

MessageQueue::MessageQueue(HMQ handle, TID thread, LONG /*sizeHint*/) : handle_(handle), thread_(thread) {}

bool MessageQueue::post(const QMSG& message, std::uint64_t* number)
{
    {
        std::lock_guard<std::mutex> guard(mutex_);
        if (dead_)
            return false;
        // Numbers start at 1, which leaves 0 free to mean that nothing is being handled.
        ++postedCount_;
        // A merged move keeps the number of the entry it replaces. If that was 5 and this post is
        // 6, a wait up to 6 still counts the entry, because 5 is not above 6.
        if (message.msg != WM_MOUSEMOVE || !mergeMove(message))
            posted_.push_back(Posted{message, postedCount_});
        if (number)
            *number = postedCount_;
        ++queueActivity();
    }
    wake_.notify_all();
    return true;
}

namespace {

// The layer's own messages for user actions (menu choices, frame moves,
// control actions) lie in this block.
constexpr ULONG USER_ACTION_FIRST = 0x0E00;
constexpr ULONG USER_ACTION_LAST = 0x0EFF;

// Messages that carry the user's input: pointer, keys and user actions.
bool isInput(ULONG msg)
{
    return (msg >= WM_MOUSEMOVE && msg <= WM_CHAR) || msg == WM_BUTTON1CLICK || msg == WM_CONTEXTMENU ||
           (msg >= USER_ACTION_FIRST && msg <= USER_ACTION_LAST);
}

}  // namespace

// Replaces the newest queued move of the same window with MESSAGE, unless
// other input lies after it; true when it did.
bool MessageQueue::mergeMove(const QMSG& message)
{
    for (auto it = posted_.rbegin(); it != posted_.rend(); ++it) {
        // Messages that are not input do not block the merge, so a move may replace one that lies
        // before them.
        if (!isInput(it->message.msg))
            continue;
        if (it->message.msg != WM_MOUSEMOVE || it->message.hwnd != message.hwnd)
            return false;
        it->message = message;
        return true;
    }
    return false;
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
        // A window already recorded makes insert report false, so repeated requests neither count
        // as activity nor wake the owner.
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
    // A range of 0 to 0 is the filter for any message.
    if (first == 0 && last == 0)
        return true;
    return msg >= first && msg <= last;
}

std::deque<MessageQueue::Posted>::iterator MessageQueue::findPosted(const Filter& filter)
{
    for (auto it = posted_.begin(); it != posted_.end(); ++it) {
        const QMSG& message = it->message;
        if ((filter.hwnd == NULLHANDLE || message.hwnd == filter.hwnd) &&
            inRange(message.msg, filter.first, filter.last))
            return it;
    }
    return posted_.end();
}

HWND MessageQueue::findPaint(const Filter& filter) const
{
    if (!inRange(WM_PAINT, filter.first, filter.last))
        return NULLHANDLE;
    for (HWND hwnd : invalid_) {
        if (filter.hwnd == NULLHANDLE || hwnd == filter.hwnd)
            return hwnd;
    }
    return NULLHANDLE;
}

bool MessageQueue::takePosted(QMSG& out, const Filter& filter, QueueRemove remove)
{
    auto it = findPosted(filter);
    if (it == posted_.end())
        return false;
    out = it->message;
    if (remove == QueueRemove::Remove) {
        // Noted only on removal: a message that was merely looked at is still in the queue and is
        // counted there.
        handling_ = it->number;
        posted_.erase(it);
    }
    return true;
}

bool MessageQueue::takePaint(QMSG& out, const Filter& filter)
{
    HWND hwnd = findPaint(filter);
    if (!hwnd)
        return false;
    // The window stays in invalid_, so WM_PAINT is offered again until removeInvalid is called for
    // it.
    out = QMSG{hwnd, WM_PAINT, nullptr, nullptr, 0, {0, 0}, 0};
    return true;
}

// Handles one pending sent message; the lock is released during the call.
void MessageQueue::handleSentLocked(std::unique_lock<std::mutex>& lock)
{
    SentMessage* message = sent_.front();
    sent_.pop_front();
    // The window procedure may post to this very queue, whose mutex is not recursive, and
    // complete() locks the sender's mutex. Holding the lock here could block this thread for good.
    lock.unlock();
    MRESULT result = callWindowProc(message->hwnd, message->msg, message->mp1, message->mp2, MessageDelivery::Sent);
    complete(message, result);
    ++queueActivity();
    lock.lock();
}

bool MessageQueue::next(QMSG& out, HWND hwnd, ULONG first, ULONG last, QueueRemove remove, QueueWait wait)
{
    const Filter filter{hwnd, first, last};
    std::unique_lock<std::mutex> lock(mutex_);
    noteHandlingEnded();
    for (;;) {
        if (!sent_.empty()) {
            handleSentLocked(lock);
            // Starts over because more messages may have arrived while the lock was released.
            continue;
        }
        if (takePosted(out, filter, remove) || takePaint(out, filter)) {
            ++queueActivity();
            return true;
        }
        if (wait == QueueWait::NoBlock) {
            lock.unlock();
            // Lets other threads run when the caller polls in a loop.
            sched_yield();
            return false;
        }
        // Published together with the filter, so that idle() can judge from another thread whether
        // this wait has anything to take.
        waiting_ = true;
        waitingFor_ = filter;
        wake_.wait(lock);
        waiting_ = false;
    }
}

void MessageQueue::attachReply(SentMessage& message)
{
    // complete() locks and signals through these pointers, so they must be set before another
    // thread can see the message.
    message.waitMutex = &mutex_;
    message.waitCv = &wake_;
}

void MessageQueue::waitForReply(SentMessage& message)
{
    std::unique_lock<std::mutex> lock(mutex_);
    while (!message.done) {
        // Without this, two threads sending to each other would both wait forever, each for an
        // answer the other never gets to give.
        if (!sent_.empty()) {
            handleSentLocked(lock);
            continue;
        }
        wake_.wait(lock);
    }
}

void MessageQueue::complete(SentMessage* message, MRESULT result)
{
    // The sender tests done under this same mutex, so it cannot go on and discard the message
    // before the last use of it here.
    std::lock_guard<std::mutex> guard(*message->waitMutex);
    message->result = result;
    message->done = true;
    message->waitCv->notify_all();
}

bool MessageQueue::idle()
{
    std::lock_guard<std::mutex> guard(mutex_);
    if (dead_)
        return true;
    // waiting_ stays true between a signal and the moment the owner really wakes, so the stores
    // have to be checked as well.
    return waiting_ && sent_.empty() && findPosted(waitingFor_) == posted_.end() && !findPaint(waitingFor_);
}

// Asking for the next message ends the handling of the one taken before;
// called with the lock held.
void MessageQueue::noteHandlingEnded()
{
    if (handling_ == 0)
        return;
    handling_ = 0;
    if (handledWaiters_ > 0)
        handled_.notify_all();
}

// How many messages numbered up to LAST are queued or being handled (0
// once the queue is shut down); called with the lock held.
std::size_t MessageQueue::unhandledLocked(std::uint64_t last) const
{
    if (dead_)
        return 0;
    // The message in the owner's hands has left posted_ but is not finished, so it counts as one
    // more.
    std::size_t count = handling_ != 0 && handling_ <= last ? 1 : 0;
    for (const Posted& posted : posted_) {
        if (posted.number <= last)
            ++count;
    }
    return count;
}

bool MessageQueue::waitHandled(std::uint64_t last, std::chrono::steady_clock::duration patience)
{
    std::unique_lock<std::mutex> lock(mutex_);
    ++handledWaiters_;
    std::size_t unhandled = unhandledLocked(last);
    while (unhandled > 0) {
        // Each round needs the count to drop below this value within the patience. With three
        // messages open the wait can thus last up to three times the patience, while a round
        // without progress ends it.
        const std::size_t before = unhandled;
        handled_.wait_for(lock, patience, [&] {
            unhandled = unhandledLocked(last);
            return unhandled < before;
        });
        if (unhandled == before)
            break;
    }
    --handledWaiters_;
    return unhandled == 0;
}

void MessageQueue::shutdown()
{
    std::deque<SentMessage*> pending;
    {
        std::lock_guard<std::mutex> guard(mutex_);
        dead_ = true;
        // Taken out under the lock that sets dead_, so no sent message can slip in afterwards and
        // be left unanswered. The replies follow outside the lock because complete() takes the
        // mutex of each sender.
        pending.swap(sent_);
        posted_.clear();
        invalid_.clear();
    }
    handled_.notify_all();
    for (SentMessage* message : pending)
        complete(message, nullptr);
    ++queueActivity();
}
