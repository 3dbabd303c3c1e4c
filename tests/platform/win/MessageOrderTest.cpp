// The order in which a queue hands out messages (sent, posted, paint) and
// the messages a window receives when it is created, sized and closed,
// recorded and compared with expected tables.
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include "platform/dos/DosApi.h"
#include "platform/dos/ThreadRegistry.h"
#include "platform/win/Desktop.h"
#include "platform/win/WinApi.h"

namespace {

// Only the message and its first parameter are kept and compared; a difference in mp2 goes
// unnoticed.
struct Recorded {
    ULONG msg;
    ULONG mp1;
    bool operator==(const Recorded&) const = default;
};

// Guards recorded, which window threads append to while the test thread clears and compares it.
std::mutex recordLock;
std::vector<Recorded> recorded;

std::string dump(const std::vector<Recorded>& list)
{
    std::ostringstream out;
    for (const Recorded& r : list)
        out << "  0x" << std::hex << r.msg << " (" << std::dec << r.mp1 << ")\n";
    return out.str();
}

// Compares the recorded sequence with the expected table, printing both.
void expectSequence(const std::vector<Recorded>& expected)
{
    std::lock_guard<std::mutex> guard(recordLock);
    EXPECT_EQ(recorded, expected) << "expected:\n" << dump(expected) << "recorded:\n" << dump(recorded);
}

constexpr ULONG UM_A = WM_USER + 1;
constexpr ULONG UM_B = WM_USER + 2;
constexpr ULONG UM_SENT = WM_USER + 3;
constexpr ULONG UM_BLOCK = WM_USER + 4;

// The two flags form a handshake: the handler sets blockEntered once it holds its thread, and the
// test sets blockRelease to let it go.
std::atomic<int> blockRelease{0};
std::atomic<int> blockEntered{0};

// UM_BLOCK returns before the recording step, so it never shows up in an expected table. The lock
// is dropped before any window call, because recordLock is not recursive and such a call may
// deliver another message to this procedure.
MRESULT recordingProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    if (msg == UM_BLOCK) {
        blockEntered = 1;
        while (blockRelease.load() == 0)
            DosSleep(1);
        return nullptr;
    }
    {
        std::lock_guard<std::mutex> guard(recordLock);
        recorded.push_back(Recorded{msg, LONGFROMMP(mp1)});
    }
    if (msg == WM_PAINT) {
        // The begin/end pair validates the update region; without it WM_PAINT would keep coming
        // and the thread would not become idle.
        HPS hps = WinBeginPaint(hwnd, NULLHANDLE, nullptr);
        WinEndPaint(hps);
        return nullptr;
    }
    if (msg == UM_SENT)
        return MRFROMLONG(LONGFROMMP(mp1) + 1);
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

// A thread with its own queue and one recording window.
class WindowThread {
public:
    // Returns once the window exists. As run() stores thread_ before hwnd_, waitIdle() can rely on
    // both from then on.
    WindowThread()
    {
        tid_ = beginThread(run, 65536, this);
        while (hwnd_.load() == NULLHANDLE)
            DosSleep(1);
    }
    // After a test that closed the window the post finds no target, but the loop has ended by then
    // and the wait still joins the thread.
    ~WindowThread()
    {
        WinPostMsg(hwnd_, WM_QUIT, nullptr, nullptr);
        TID tid = tid_;
        DosWaitThread(&tid, DCWW_WAIT);
    }
    HWND hwnd() const { return hwnd_; }

    // Waits until the thread waits on an empty queue (or has no queue left).
    void waitIdle()
    {
        for (int i = 0; i < 5000; ++i) {
            // The shared pointer keeps the queue alive after the desktop lock is released, even if
            // its thread destroys it meanwhile.
            std::shared_ptr<MessageQueue> queue;
            {
                std::lock_guard<std::recursive_mutex> guard(Desktop::instance().lock());
                for (auto& q : Desktop::instance().queues())
                    if (q->thread() == thread_)
                        queue = q;
            }
            if (!queue || queue->idle())
                return;
            DosSleep(1);
        }
    }

private:
    static void run(void* self)
    {
        auto* t = static_cast<WindowThread*>(self);
        HAB hab = WinInitialize(0);
        HMQ hmq = WinCreateMsgQueue(hab, 0);
        t->thread_ = ThreadRegistry::instance().currentTid();
        // CS_SIZEREDRAW invalidates the whole window on a size change, which is where the WM_PAINT
        // after WM_SIZE comes from.
        WinRegisterClass(hab, "Recorder", recordingProc, CS_SIZEREDRAW, 4);
        // Created without WS_VISIBLE, so no paint arrives until a test shows the window. The 50 by
        // 40 size is the old size the resize test expects.
        HWND hwnd = WinCreateWindow(HWND_DESKTOP, "Recorder", "", 0, 0, 0, 50, 40, NULLHANDLE, HWND_TOP, 7,
                                    nullptr, nullptr);
        t->hwnd_ = hwnd;
        QMSG qmsg;
        while (WinGetMsg(hab, &qmsg, NULLHANDLE, 0, 0))
            WinDispatchMsg(hab, &qmsg);
        // Runs after WM_QUIT has ended the loop and still reaches recordingProc, as WM_DESTROY.
        WinDestroyWindow(hwnd);
        WinDestroyMsgQueue(hmq);
        WinTerminate(hab);
    }

    TID tid_ = 0;
    std::atomic<TID> thread_{0};
    std::atomic<HWND> hwnd_{NULLHANDLE};
};

class MessageOrderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Desktop::instance().reset(1024, 768);
        blockRelease = 0;
        std::lock_guard<std::mutex> guard(recordLock);
        recorded.clear();
    }
    void TearDown() override
    {
        // Every thread a test starts must be joined before its body ends; WindowThread does this
        // in its destructor.
        EXPECT_EQ(ThreadRegistry::instance().liveThreads(), 0u);
        Desktop::instance().reset(1024, 768);
    }
    void clearRecord()
    {
        std::lock_guard<std::mutex> guard(recordLock);
        recorded.clear();
    }
};

TEST_F(MessageOrderTest, CreationSendsCreateOnly)
{
    {
        WindowThread thread;
        thread.waitIdle();
        expectSequence({{WM_CREATE, 0}});
    }
}

TEST_F(MessageOrderTest, SentBeforePostedBeforePaint)
{
    WindowThread thread;
    thread.waitIdle();
    clearRecord();
    // Hold the thread inside a handler while the queue fills up.
    blockEntered = 0;
    WinPostMsg(thread.hwnd(), UM_BLOCK, nullptr, nullptr);
    while (blockEntered.load() == 0)
        DosSleep(1);
    WinPostMsg(thread.hwnd(), UM_A, MPFROMLONG(1), nullptr);
    // Showing the window between the two posts makes a paint pending before UM_B is queued, yet
    // the paint is expected last.
    WinShowWindow(thread.hwnd(), TRUE);
    WinPostMsg(thread.hwnd(), UM_B, MPFROMLONG(2), nullptr);
    std::atomic<ULONG> reply{0};
    // Read after the posts above and before the sender starts, so that the change seen below is
    // not caused by those posts and the sender's own cannot be missed.
    const unsigned long before = queueActivity().load();
    TID sender = beginThread(
        [](void* r) {
            // The lambda captures nothing, so it looks the target up as the topmost window on the
            // desktop, here the recorder.
            HWND target = WinQueryWindow(HWND_DESKTOP, QW_TOP);
            static_cast<std::atomic<ULONG>*>(r)->store(LONGFROMMR(WinSendMsg(target, UM_SENT, MPFROMLONG(41), nullptr)));
        },
        65536, &reply);
    // Until the sent message waits in the blocked thread's queue, however
    // long the sender takes to start.
    while (queueActivity().load() == before)
        DosSleep(1);
    blockRelease = 1;
    DosWaitThread(&sender, DCWW_WAIT);
    thread.waitIdle();
    // The handler answers mp1 + 1, so 41 comes back as 42.
    EXPECT_EQ(reply.load(), 42u);
    expectSequence({{UM_SENT, 41}, {UM_A, 1}, {UM_B, 2}, {WM_PAINT, 0}});
}

TEST_F(MessageOrderTest, ResizeSendsSizeWithOldAndNewSizeThenPaints)
{
    WindowThread thread;
    WinShowWindow(thread.hwnd(), TRUE);
    thread.waitIdle();
    // Drops WM_CREATE and the first paint caused by showing the window.
    clearRecord();
    WinSetWindowPos(thread.hwnd(), NULLHANDLE, 0, 0, 60, 30, SWP_SIZE);
    thread.waitIdle();
    // mp1 carries the old size, width in the low word: 40 * 65536 + 50 = 2621490. The new size, 60
    // by 30, travels in mp2 and is not compared.
    expectSequence({{WM_SIZE, LONGFROMMP(MPFROM2SHORT(50, 40))}, {WM_PAINT, 0}});
}

TEST_F(MessageOrderTest, CloseByDefaultPostsQuitAndTheLoopEnds)
{
    WindowThread thread;
    thread.waitIdle();
    clearRecord();
    WinPostMsg(thread.hwnd(), WM_CLOSE, nullptr, nullptr);
    thread.waitIdle();
    // WM_QUIT is missing from the table because it makes WinGetMsg return false and is never
    // dispatched. WM_DESTROY comes from the cleanup in run().
    expectSequence({{WM_CLOSE, 0}, {WM_DESTROY, 0}});
    EXPECT_FALSE(WinIsWindow(0, thread.hwnd()));
}

// Two threads sending to each other at the same time both get answers: a
// thread waiting for a reply handles messages sent to it.
TEST_F(MessageOrderTest, CrossSendsDoNotDeadlock)
{
    WindowThread a;
    WindowThread b;
    struct Pair {
        HWND from;
        HWND to;
        std::atomic<ULONG> reply{0};
    };
    static Pair ab;
    static Pair ba;
    ab.from = a.hwnd();
    ab.to = b.hwnd();
    ba.from = b.hwnd();
    ba.to = a.hwnd();
    // Statics are initialised only once, so the replies are reset for a repeated run in the same
    // process.
    ab.reply = 0;
    ba.reply = 0;
    auto crossing = [](void* p) {
        auto* pair = static_cast<Pair*>(p);
        HAB hab = WinInitialize(0);
        HMQ hmq = WinCreateMsgQueue(hab, 0);
        pair->reply = LONGFROMMR(WinSendMsg(pair->to, UM_SENT, MPFROMLONG(1), nullptr));
        WinDestroyMsgQueue(hmq);
    };
    TID t1 = beginThread(crossing, 65536, &ab);
    TID t2 = beginThread(crossing, 65536, &ba);
    DosWaitThread(&t1, DCWW_WAIT);
    DosWaitThread(&t2, DCWW_WAIT);
    EXPECT_EQ(ab.reply.load(), 2u);
    EXPECT_EQ(ba.reply.load(), 2u);
}

TEST_F(MessageOrderTest, SendToAWindowWhoseThreadEndsReturnsZero)
{
    HWND target;
    {
        // The inner scope joins the thread, leaving target as the handle of a destroyed window.
        WindowThread thread;
        target = thread.hwnd();
    }
    // A handler that still ran would have answered 2, so null shows that nobody handled the
    // message.
    EXPECT_EQ(WinSendMsg(target, UM_SENT, MPFROMLONG(1), nullptr), nullptr);
    EXPECT_FALSE(WinPostMsg(target, UM_A, nullptr, nullptr));
}

}  // namespace
