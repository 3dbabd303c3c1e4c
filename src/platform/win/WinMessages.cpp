// Message queues, posting and sending, and the message loop calls.
#include <condition_variable>
#include <vector>

#include "platform/dos/ThreadRegistry.h"
#include "platform/base/CallEntry.h"
#include "platform/win/Desktop.h"
#include "platform/win/WinApi.h"
#include "platform/win/WindowOps.h"

namespace {

using Guard = std::lock_guard<std::recursive_mutex>;

Desktop& desk()
{
    return Desktop::instance();
}

// The queue that owns a window, or none for the desktop and object windows.
std::shared_ptr<MessageQueue> queueOf(HWND hwnd, bool* exists)
{
    Guard guard(desk().lock());
    Window* window = desk().find(hwnd);
    *exists = window != nullptr;
    return window ? window->queue : nullptr;
}

// Waits for the result of a message sent by a thread without a queue.
MRESULT sendWithoutQueue(MessageQueue& target, SentMessage& message)
{
    std::mutex mutex;
    std::condition_variable cv;
    message.waitMutex = &mutex;
    message.waitCv = &cv;
    if (!target.deliverSent(&message))
        return nullptr;
    std::unique_lock<std::mutex> lock(mutex);
    cv.wait(lock, [&] { return message.done; });
    return message.result;
}

ULONG nowMs()
{
    return static_cast<ULONG>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                  std::chrono::steady_clock::now().time_since_epoch())
                                  .count());
}

}  // namespace

namespace {

// How the message the calling thread handles now reached it.
thread_local MessageDelivery handling = MessageDelivery::None;

// A queue a calculation thread posted to, with the number of its last
// message there.
struct PostedTo {
    std::weak_ptr<MessageQueue> queue;
    std::uint64_t last;
};

// The queues the calling calculation thread posted to since it last waited
// for them to be handled (one, its window's, as a rule).
thread_local std::vector<PostedTo> postedTo;

// How long a calculation thread waits for the next of its messages to be
// handled, so that it never blocks on a window that is busy for good (one
// waiting for the calculation to stop, say).
constexpr auto POSTS_HANDLED_PATIENCE = std::chrono::milliseconds(5);

// Records that the calling calculation thread posted message NUMBER to
// TARGET.
void notePosted(const std::shared_ptr<MessageQueue>& target, std::uint64_t number)
{
    for (PostedTo& posted : postedTo) {
        if (posted.queue.lock() == target) {
            posted.last = number;
            return;
        }
    }
    std::erase_if(postedTo, [](const PostedTo& posted) { return posted.queue.expired(); });
    postedTo.push_back(PostedTo{target, number});
}

// Restores the delivery of the message handled before the current one.
class DeliveryScope {
public:
    explicit DeliveryScope(MessageDelivery delivery) : outer_(handling) { handling = delivery; }
    ~DeliveryScope() { handling = outer_; }
    DeliveryScope(const DeliveryScope&) = delete;
    DeliveryScope& operator=(const DeliveryScope&) = delete;

private:
    MessageDelivery outer_;
};

}  // namespace

MRESULT callWindowProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2, MessageDelivery delivery)
{
    PFNWP proc;
    {
        Guard guard(desk().lock());
        Window* window = desk().find(hwnd);
        if (!window || !window->proc)
            return nullptr;
        proc = window->proc;
    }
    DeliveryScope scope(delivery);
    return proc(hwnd, msg, mp1, mp2);
}

namespace winops {

MessageDelivery currentDelivery()
{
    return handling;
}

MRESULT sendMessage(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    bool exists;
    std::shared_ptr<MessageQueue> target = queueOf(hwnd, &exists);
    if (!exists)
        return nullptr;
    std::shared_ptr<MessageQueue> current = Desktop::currentQueue();
    if (!target || target == current)
        return callWindowProc(hwnd, msg, mp1, mp2, MessageDelivery::Sent);
    SentMessage message{hwnd, msg, mp1, mp2, nullptr, false, nullptr, nullptr};
    if (!current)
        return sendWithoutQueue(*target, message);
    current->attachReply(message);
    if (!target->deliverSent(&message))
        return nullptr;
    current->waitForReply(message);
    return message.result;
}

bool postMessage(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    bool exists;
    std::shared_ptr<MessageQueue> target = queueOf(hwnd, &exists);
    if (!exists || !target)
        return false;
    POINTL pointer;
    {
        Guard guard(desk().lock());
        pointer = desk().pointer;
    }
    std::uint64_t number = 0;
    if (!target->post(QMSG{hwnd, msg, mp1, mp2, nowMs(), pointer, 0}, &number))
        return false;
    if (!Desktop::currentQueue() && ThreadRegistry::instance().currentIsStarted())
        notePosted(target, number);
    return true;
}

}  // namespace winops

void waitForPostsHandled()
{
    for (const PostedTo& posted : postedTo) {
        if (std::shared_ptr<MessageQueue> queue = posted.queue.lock())
            queue->waitHandled(posted.last, POSTS_HANDLED_PATIENCE);
    }
    postedTo.clear();
}

HMQ WinCreateMsgQueue(HAB /*hab*/, LONG queueSize)
{
    if (platformCallFails("WinCreateMsgQueue"))
        return NULLHANDLE;
    std::shared_ptr<MessageQueue>& current = Desktop::currentQueue();
    if (current)
        return NULLHANDLE;
    {
        Guard guard(desk().lock());
        current = desk().createQueue(ThreadRegistry::instance().currentTid(), queueSize);
    }
    ThreadRegistry::instance().noteQueueCreated();
    return current->handle();
}

BOOL WinDestroyMsgQueue(HMQ hmq)
{
    if (platformCallFails("WinDestroyMsgQueue"))
        return FALSE;
    std::shared_ptr<MessageQueue>& current = Desktop::currentQueue();
    if (!current || current->handle() != hmq)
        return FALSE;
    std::vector<HWND> leftovers;
    {
        Guard guard(desk().lock());
        for (HWND hwnd : desk().allWindows()) {
            Window* window = desk().find(hwnd);
            Window* parent = window ? desk().find(window->parent) : nullptr;
            if (window && window->queue == current && (!parent || parent->queue != current))
                leftovers.push_back(hwnd);
        }
    }
    for (HWND hwnd : leftovers)
        winops::destroyWindow(hwnd);
    current->shutdown();
    {
        Guard guard(desk().lock());
        desk().destroyQueue(hmq);
    }
    current.reset();
    return TRUE;
}

HMQ WinQueryQueueOf(HWND hwnd)
{
    bool exists;
    std::shared_ptr<MessageQueue> queue = queueOf(hwnd, &exists);
    return queue ? queue->handle() : NULLHANDLE;
}

BOOL WinPostMsg(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    if (platformCallFails("WinPostMsg"))
        return FALSE;
    return winops::postMessage(hwnd, msg, mp1, mp2) ? TRUE : FALSE;
}

MRESULT WinSendMsg(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    if (platformCallFails("WinSendMsg"))
        return nullptr;
    return winops::sendMessage(hwnd, msg, mp1, mp2);
}

BOOL WinGetMsg(HAB /*hab*/, QMSG* qmsg, HWND filter, ULONG first, ULONG last)
{
    std::shared_ptr<MessageQueue> current = Desktop::currentQueue();
    if (!current || !qmsg)
        return FALSE;
    current->next(*qmsg, filter, first, last, QueueRemove::Remove, QueueWait::Block);
    return qmsg->msg != WM_QUIT;
}

BOOL WinPeekMsg(HAB /*hab*/, QMSG* qmsg, HWND filter, ULONG first, ULONG last, ULONG options)
{
    std::shared_ptr<MessageQueue> current = Desktop::currentQueue();
    if (!current || !qmsg)
        return FALSE;
    QueueRemove remove = (options & PM_REMOVE) ? QueueRemove::Remove : QueueRemove::Keep;
    return current->next(*qmsg, filter, first, last, remove, QueueWait::NoBlock) ? TRUE : FALSE;
}

MRESULT WinDispatchMsg(HAB /*hab*/, const QMSG* qmsg)
{
    if (!qmsg || qmsg->hwnd == NULLHANDLE)
        return nullptr;
    return callWindowProc(qmsg->hwnd, qmsg->msg, qmsg->mp1, qmsg->mp2, MessageDelivery::Posted);
}

MRESULT WinDefWindowProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    switch (msg) {
    case WM_CLOSE:
        winops::postMessage(hwnd, WM_QUIT, nullptr, nullptr);
        return nullptr;
    case WM_PAINT: {
        RECTL update;
        HPS hps = WinBeginPaint(hwnd, NULLHANDLE, &update);
        WinEndPaint(hps);
        return nullptr;
    }
    case WM_ERASEBACKGROUND:
        return MRFROMLONG(FALSE);
    default:
        return nullptr;
    }
}
