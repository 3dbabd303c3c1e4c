// What a queue does with input and with the threads that post to it:
// consecutive mouse moves of a window merge, a thread waiting in a nested
// loop for one window's messages counts as idle, no thread waits in
// WinPostMsg, a calculation thread waits for its posts when it asks, and a
// window procedure can tell sent from posted messages.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "platform/dos/DosApi.h"
#include "platform/dos/ThreadRegistry.h"
#include "platform/win/Desktop.h"
#include "platform/win/WinApi.h"
#include "support/MessageLog.h"

namespace {

constexpr ULONG UM_BLOCK = WM_USER + 1;     // waits in the handler until released
constexpr ULONG UM_NEST = WM_USER + 2;      // runs a loop for window A's messages until UM_END
constexpr ULONG UM_END = WM_USER + 3;
constexpr ULONG UM_MARK = WM_USER + 4;      // only logged
constexpr ULONG UM_SENDSELF = WM_USER + 5;  // sends UM_MARK to itself
constexpr ULONG UM_SLOW = WM_USER + 6; // takes 2 ms, then counts itself

constexpr MessageDelivery Posted = MessageDelivery::Posted;
constexpr MessageDelivery Sent = MessageDelivery::Sent;
constexpr Presence Required = Presence::Required;

MessageLog messageLog{WM_MOUSEMOVE, WM_BUTTON1DOWN, WM_CHAR, UM_END, UM_MARK, UM_SENDSELF};
std::atomic<bool> blocked{false};
std::atomic<bool> released{false};
std::atomic<bool> nesting{false};
std::atomic<int> subclassCalls{0};
std::atomic<int> slowHandled{0};
PFNWP subclassed = nullptr;

MRESULT recordingProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    messageLog.record(hwnd, msg, mp1, mp2);
    switch (msg) {
    case UM_BLOCK:
        blocked = true;
        while (!released.load())
            DosSleep(1);
        blocked = false;
        return nullptr;
    case UM_NEST: {
        nesting = true;
        QMSG qmsg;
        while (WinGetMsg(0, &qmsg, hwnd, 0, 0)) {
            WinDispatchMsg(0, &qmsg);
            if (qmsg.msg == UM_END)
                break;
        }
        nesting = false;
        return nullptr;
    }
    case UM_SENDSELF:
        WinSendMsg(hwnd, UM_MARK, MPFROMLONG(7), nullptr);
        return nullptr;
    case UM_SLOW:
        DosSleep(2);
        ++slowHandled;
        return nullptr;
    default:
        return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }
}

MRESULT countingProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    if (msg == UM_MARK)
        ++subclassCalls;
    return subclassed(hwnd, msg, mp1, mp2);
}

// A thread with its own queue and two recording windows, A and B.
class WindowThread {
public:
    WindowThread()
    {
        tid_ = beginThread(run, 65536, this);
        while (b_.load() == NULLHANDLE)
            DosSleep(1);
    }
    ~WindowThread()
    {
        released = true;
        WinPostMsg(a_, UM_END, nullptr, nullptr);
        WinPostMsg(a_, WM_QUIT, nullptr, nullptr);
        TID tid = tid_;
        DosWaitThread(&tid, DCWW_WAIT);
    }
    HWND a() const { return a_; }
    HWND b() const { return b_; }

    std::shared_ptr<MessageQueue> queue()
    {
        std::lock_guard<std::recursive_mutex> guard(Desktop::instance().lock());
        for (auto& q : Desktop::instance().queues())
            if (q->thread() == thread_.load())
                return q;
        return nullptr;
    }
    // Waits until the thread waits for a message it would take.
    bool waitIdle(int timeoutMs = 30000)
    {
        for (int i = 0; i < timeoutMs; ++i) {
            std::shared_ptr<MessageQueue> q = queue();
            if (q && q->idle())
                return true;
            DosSleep(1);
        }
        return false;
    }
    // Holds the thread inside a handler until release().
    void block()
    {
        released = false;
        WinPostMsg(a_, UM_BLOCK, nullptr, nullptr);
        while (!blocked.load())
            DosSleep(1);
    }
    void release() { released = true; }

private:
    static void run(void* self)
    {
        auto* t = static_cast<WindowThread*>(self);
        HAB hab = WinInitialize(0);
        HMQ hmq = WinCreateMsgQueue(hab, 0);
        t->thread_ = ThreadRegistry::instance().currentTid();
        WinRegisterClass(hab, "QueueInputRecorder", recordingProc, 0, 0);
        HWND a = WinCreateWindow(HWND_DESKTOP, "QueueInputRecorder", "", 0, 0, 0, 50, 40, NULLHANDLE, HWND_TOP, 1,
                                 nullptr, nullptr);
        HWND b = WinCreateWindow(HWND_DESKTOP, "QueueInputRecorder", "", 0, 60, 0, 50, 40, NULLHANDLE, HWND_TOP, 2,
                                 nullptr, nullptr);
        t->a_ = a;
        t->b_ = b;
        QMSG qmsg;
        while (WinGetMsg(hab, &qmsg, NULLHANDLE, 0, 0))
            WinDispatchMsg(hab, &qmsg);
        WinDestroyWindow(b);
        WinDestroyWindow(a);
        WinDestroyMsgQueue(hmq);
        WinTerminate(hab);
    }

    TID tid_ = 0;
    std::atomic<TID> thread_{0};
    std::atomic<HWND> a_{NULLHANDLE};
    std::atomic<HWND> b_{NULLHANDLE};
};

class QueueInputTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Desktop::instance().reset(1024, 768);
        messageLog.clear();
        released = true;
    }
    void TearDown() override
    {
        EXPECT_EQ(ThreadRegistry::instance().liveThreads(), 0u);
        Desktop::instance().reset(1024, 768);
    }
};

ULONG at(SHORT x)
{
    return LONGFROMMP(MPFROM2SHORT(x, 0));
}

ExpectedMessage move(SHORT x)
{
    return {WM_MOUSEMOVE, Posted, Required, at(x)};
}

// A message posted to window A or B; x is the low word of mp1.
struct Step {
    char window;
    ULONG msg;
    SHORT x;
};

struct MergeCase {
    const char* name;
    std::vector<Step> posted;
    std::vector<ExpectedMessage> atA;
    std::vector<ExpectedMessage> atB;
};

// Messages queued while the thread is busy: a move replaces the window's
// queued move only when no other input came after it.
TEST_F(QueueInputTest, ConsecutiveMovesOfAWindowMerge)
{
    const MergeCase cases[] = {
        {"three moves", {{'A', WM_MOUSEMOVE, 1}, {'A', WM_MOUSEMOVE, 2}, {'A', WM_MOUSEMOVE, 3}}, {move(3)}, {}},
        {"a press between",
         {{'A', WM_MOUSEMOVE, 1}, {'A', WM_BUTTON1DOWN, 0}, {'A', WM_MOUSEMOVE, 2}},
         {move(1), {WM_BUTTON1DOWN, Posted}, move(2)},
         {}},
        {"a key between",
         {{'A', WM_MOUSEMOVE, 1}, {'A', WM_CHAR, 0}, {'A', WM_MOUSEMOVE, 2}},
         {move(1), {WM_CHAR, Posted}, move(2)},
         {}},
        {"another window's move between",
         {{'A', WM_MOUSEMOVE, 1}, {'B', WM_MOUSEMOVE, 2}, {'A', WM_MOUSEMOVE, 3}},
         {move(1), move(3)},
         {move(2)}},
        {"an application message between keeps the move's place",
         {{'A', WM_MOUSEMOVE, 1}, {'A', UM_MARK, 0}, {'A', WM_MOUSEMOVE, 2}},
         {move(2), {UM_MARK, Posted}},
         {}},
    };
    WindowThread thread;
    ASSERT_TRUE(thread.waitIdle());
    for (const MergeCase& c : cases) {
        SCOPED_TRACE(c.name);
        thread.block();
        messageLog.clear();
        for (const Step& step : c.posted)
            WinPostMsg(step.window == 'A' ? thread.a() : thread.b(), step.msg, MPFROM2SHORT(step.x, 0), nullptr);
        thread.release();
        ASSERT_TRUE(thread.waitIdle());
        EXPECT_TRUE(messageLog.matches(c.atA, thread.a()));
        EXPECT_TRUE(messageLog.matches(c.atB, thread.b()));
    }
}

// A loop that takes only window A's messages waits for them: what it
// leaves in the queue for B does not make the thread busy, and B gets it
// once the loop ends.
TEST_F(QueueInputTest, ANestedLoopWaitingForOneWindowIsIdle)
{
    WindowThread thread;
    ASSERT_TRUE(thread.waitIdle());
    WinPostMsg(thread.a(), UM_NEST, nullptr, nullptr);
    WinPostMsg(thread.b(), UM_MARK, MPFROMLONG(1), nullptr);
    ASSERT_TRUE(thread.waitIdle()) << "the message waiting for B kept the thread busy";
    EXPECT_TRUE(nesting.load());
    WinPostMsg(thread.a(), UM_MARK, MPFROMLONG(2), nullptr);
    ASSERT_TRUE(thread.waitIdle());
    EXPECT_TRUE(messageLog.matches({{UM_MARK, Posted, Required, 2}}, thread.a()));
    EXPECT_TRUE(messageLog.matches({}, thread.b()));
    WinPostMsg(thread.a(), UM_END, nullptr, nullptr);
    ASSERT_TRUE(thread.waitIdle());
    EXPECT_FALSE(nesting.load());
    EXPECT_TRUE(messageLog.matches({{UM_MARK, Posted, Required, 1}}, thread.b()));
}

// Elapsed milliseconds of running fn.
template <typename Fn>
double timed(Fn fn)
{
    auto start = std::chrono::steady_clock::now();
    fn();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// A poster thread: what it posts and where, and what it saw.
struct Poster {
    HWND target;
    HWND second = NULLHANDLE;
    std::atomic<double> postMs{0};
    std::atomic<bool> firstHandled{false};
    std::atomic<bool> secondHandled{false};
};

constexpr int POSTS = 20;

// Thread routine: posts POSTS moves to a (blocked) window, then waits for
// them to be handled, which gives up after a few milliseconds.
void postMovesAndWait(void* arg)
{
    auto* poster = static_cast<Poster*>(arg);
    poster->postMs = timed([&] {
        for (int i = 0; i < POSTS; ++i)
            WinPostMsg(poster->target, WM_MOUSEMOVE, MPFROM2SHORT(i, i), nullptr);
    });
    waitForPostsHandled();
}

// No thread without a queue waits in WinPostMsg for the window it posts
// to, not even for a busy one: neither a calculation thread (started by
// beginThread) nor any other (the view's GUI thread, this test). A
// calculation thread's wait for a window that stays busy ends.
TEST_F(QueueInputTest, PostsNeverWaitForABusyWindow)
{
    WindowThread thread;
    ASSERT_TRUE(thread.waitIdle());
    thread.block();
    Poster own{thread.a()};
    postMovesAndWait(&own);
    EXPECT_LT(own.postMs.load(), 2.5 * POSTS) << "a thread without a queue waited for a busy window";
    Poster calculation{thread.a()};
    TID poster = beginThread(postMovesAndWait, 65536, &calculation);
    DosWaitThread(&poster, DCWW_WAIT);
    EXPECT_LT(calculation.postMs.load(), 2.5 * POSTS) << "a calculation thread waited for a busy window";
    thread.release();
    ASSERT_TRUE(thread.waitIdle());
}

// Thread routine: posts marks 1 to 3 to one window and 4 to a window of
// another thread, waits for them to be handled and notes what the windows
// have handled by then.
void postMarksAndWait(void* arg)
{
    auto* poster = static_cast<Poster*>(arg);
    for (LONG mark = 1; mark <= 3; ++mark)
        WinPostMsg(poster->target, UM_MARK, MPFROMLONG(mark), nullptr);
    WinPostMsg(poster->second, UM_MARK, MPFROMLONG(4), nullptr);
    waitForPostsHandled();
    poster->firstHandled = static_cast<bool>(messageLog.matches(
        {{UM_MARK, Posted, Required, 1}, {UM_MARK, Posted, Required, 2}, {UM_MARK, Posted, Required, 3}},
        poster->target));
    poster->secondHandled = static_cast<bool>(messageLog.matches({{UM_MARK, Posted, Required, 4}}, poster->second));
}

// A calculation thread that waits for its posts finds every window it
// posted to, on every thread, done with them.
TEST_F(QueueInputTest, CalculationThreadWaitsUntilItsPostsAreHandled)
{
    WindowThread first;
    WindowThread second;
    ASSERT_TRUE(first.waitIdle());
    ASSERT_TRUE(second.waitIdle());
    Poster calculation{first.a(), second.b()};
    TID poster = beginThread(postMarksAndWait, 65536, &calculation);
    DosWaitThread(&poster, DCWW_WAIT);
    EXPECT_TRUE(calculation.firstHandled.load()) << "the first window had not handled every mark";
    EXPECT_TRUE(calculation.secondHandled.load()) << "the second window had not handled its mark";
}

constexpr int SLOW_POSTS = 6;

// Thread routine: posts SLOW_POSTS slow messages, waits for them and notes
// how many were handled by then.
void postSlowAndWait(void* arg)
{
    auto* poster = static_cast<Poster*>(arg);
    for (int i = 0; i < SLOW_POSTS; ++i)
        WinPostMsg(poster->target, UM_SLOW, nullptr, nullptr);
    waitForPostsHandled();
    poster->firstHandled = slowHandled.load() == SLOW_POSTS;
}

// A window that takes longer for all the messages than the wait's
// patience, but less for each, still handles every one before the wait
// ends.
TEST_F(QueueInputTest, CalculationThreadWaitsForASlowWindowMessageByMessage)
{
    WindowThread thread;
    ASSERT_TRUE(thread.waitIdle());
    slowHandled = 0;
    Poster calculation{thread.a()};
    TID poster = beginThread(postSlowAndWait, 65536, &calculation);
    DosWaitThread(&poster, DCWW_WAIT);
    EXPECT_TRUE(calculation.firstHandled.load()) << slowHandled.load() << " of " << SLOW_POSTS << " handled";
    ASSERT_TRUE(thread.waitIdle());
}

// Messages dispatched from the queue are posted; direct calls from the same
// thread and messages handed over by another thread are sent.
TEST_F(QueueInputTest, WindowProcedureTellsSentFromPosted)
{
    WindowThread thread;
    ASSERT_TRUE(thread.waitIdle());
    WinPostMsg(thread.a(), UM_SENDSELF, nullptr, nullptr);
    ASSERT_TRUE(thread.waitIdle());
    WinSendMsg(thread.a(), UM_MARK, MPFROMLONG(8), nullptr);
    EXPECT_TRUE(messageLog.matches(
        {{UM_SENDSELF, Posted}, {UM_MARK, Sent, Required, 7}, {UM_MARK, Sent, Required, 8}}, thread.a()));
}

TEST_F(QueueInputTest, SubclassedWindowGetsItsMessagesFirst)
{
    WindowThread thread;
    ASSERT_TRUE(thread.waitIdle());
    subclassCalls = 0;
    subclassed = WinSubclassWindow(thread.a(), countingProc);
    ASSERT_EQ(subclassed, &recordingProc);
    WinPostMsg(thread.a(), UM_MARK, MPFROMLONG(3), nullptr);
    ASSERT_TRUE(thread.waitIdle());
    EXPECT_EQ(subclassCalls.load(), 1);
    EXPECT_TRUE(messageLog.matches({{UM_MARK, Posted, Required, 3}}, thread.a())) << "the old procedure was not called";
    EXPECT_EQ(WinSubclassWindow(thread.a(), subclassed), &countingProc);
    EXPECT_EQ(WinSubclassWindow(NULLHANDLE, countingProc), nullptr);
}

}  // namespace
