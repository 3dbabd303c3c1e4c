// The window system's own graphics objects (the paint space of
// WinBeginPaint, a window's device context, a bitmap the clipboard holds)
// go even when their release call fails once or twice.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "platform/gpi/GpiApi.h"
#include "platform/testing/FaultInjector.h"
#include "platform/win/Desktop.h"
#include "platform/win/WinApi.h"

namespace {

// Makes the release of a graphics object fail a set number of times and checks that the object
// still goes. Each case in the table notes the count of live objects, creates one and arms the
// fault injector, then triggers the release through ordinary window or clipboard calls. The test
// body is the same for all cases: the armed failures must be used up and the live count must be
// back where it was noted. Where a case notes the count decides which objects may stay.
MRESULT plainProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

// Declared ahead because the functions in SystemRelease take the fixture by reference, while the
// fixture needs SystemRelease as its parameter.
class SystemReleaseTest;

struct SystemRelease {
    const char* name;
    // Handed to the fault injector both to arm the failures and to ask how many are pending, so it
    // must be the name the injector knows the call by.
    const char* call;
    // Notes the objects that are to stay, makes the object and arms its
    // release: the call fails FAILURES times.
    std::function<void(SystemReleaseTest&, int failures)> makeAndArm;
    // Releases it as the window system does.
    std::function<void(SystemReleaseTest&)> release;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of the
// bytes of the struct.
void PrintTo(const SystemRelease& c, std::ostream* out)
{
    *out << c.name;
}

class SystemReleaseTest : public ::testing::TestWithParam<std::tuple<SystemRelease, int>> {
public:
    void SetUp() override
    {
        Desktop::instance().reset(1024, 768);
        hab = WinInitialize(0);
        hmq = WinCreateMsgQueue(hab, 0);
        ASSERT_TRUE(WinRegisterClass(hab, "Plain", plainProc, 0, 0));
        window = WinCreateWindow(HWND_DESKTOP, "Plain", "", WS_VISIBLE, 0, 0, 50, 40, NULLHANDLE, HWND_TOP, 1, nullptr,
                                 nullptr);
        ASSERT_NE(window, NULLHANDLE);
    }
    void TearDown() override
    {
        // Failures still armed after a failed test are dropped first, so that they do not strike
        // the clean-up below.
        FaultInjector::instance().clear();
        WinDestroyWindow(window);
        WinDestroyMsgQueue(hmq);
    }

    void arm(int failures) { FaultInjector::instance().failNext(std::get<0>(GetParam()).call, failures); }
    void noteLiveObjects() { liveBefore = gpiLiveObjects(); }

    // A bitmap made on a memory presentation space, which then goes.
    HBITMAP newBitmap()
    {
        HDC dc = DevOpenDC(hab, OD_MEMORY, "*", 0, nullptr, NULLHANDLE);
        SIZEL size{0, 0};
        HPS ps = GpiCreatePS(hab, dc, &size, PU_PELS | GPIT_MICRO | GPIA_ASSOC);
        BITMAPINFOHEADER2 header{};
        header.cbFix = sizeof header;
        header.cx = 8;
        header.cy = 8;
        header.cPlanes = 1;
        header.cBitCount = 1;
        HBITMAP bitmap = GpiCreateBitmap(ps, &header, 0, nullptr, nullptr);
        // The presentation space goes before the device context it is associated with; the bitmap
        // outlives both.
        GpiDestroyPS(ps);
        DevCloseDC(dc);
        return bitmap;
    }

    void putOnClipboard(HBITMAP bitmap)
    {
        WinOpenClipbrd(hab);
        WinSetClipbrdData(hab, bitmap, CF_BITMAP, CFI_HANDLE);
        WinCloseClipbrd(hab);
    }

    HAB hab = 0;
    HMQ hmq = 0;
    HWND window = NULLHANDLE;
    LONG liveBefore = 0;
};

TEST_P(SystemReleaseTest, TheObjectGoesAndTheFailuresAreMet)
{
    const auto& [release, failures] = GetParam();
    release.makeAndArm(*this, failures);
    release.release(*this);
    // Nothing pending means the release was tried often enough to meet the failures; the live
    // count below shows that a later try succeeded.
    EXPECT_EQ(FaultInjector::instance().pending(release.call), 0);
    EXPECT_EQ(gpiLiveObjects(), liveBefore);
}

const SystemRelease releases[] = {
    {"PaintSpace", "GpiDestroyPS",
     [](SystemReleaseTest& t, int failures) {
         // The window's device context is opened before the count is noted because it stays after
         // painting; only the paint space is then left to be measured.
         ASSERT_NE(WinOpenWindowDC(t.window), NULLHANDLE);
         t.noteLiveObjects();
         HPS hps = WinBeginPaint(t.window, NULLHANDLE, nullptr);
         ASSERT_NE(hps, NULLHANDLE);
         t.arm(failures);
         // The paint space is released here, while its handle is at hand, so this case's release
         // step is empty.
         WinEndPaint(hps);
     },
     [](SystemReleaseTest&) {}},
    {"WindowDeviceContext", "DevCloseDC",
     [](SystemReleaseTest& t, int failures) {
         // Noted before the device context is opened, because here the context itself must be gone
         // at the end.
         t.noteLiveObjects();
         ASSERT_NE(WinOpenWindowDC(t.window), NULLHANDLE);
         t.arm(failures);
     },
     [](SystemReleaseTest& t) {
         EXPECT_TRUE(WinDestroyWindow(t.window));
         // Keeps TearDown from destroying the same window again.
         t.window = NULLHANDLE;
     }},
    {"ReplacedClipboardBitmap", "GpiDeleteBitmap",
     [](SystemReleaseTest& t, int failures) {
         t.noteLiveObjects();
         t.putOnClipboard(t.newBitmap());
         t.arm(failures);
     },
     [](SystemReleaseTest& t) {
         // Putting a second bitmap on the clipboard releases the first, which meets the armed
         // failures. Emptying the clipboard then releases the second, so the live count returns to
         // the noted value.
         HBITMAP next = t.newBitmap();
         t.putOnClipboard(next);
         EXPECT_EQ(WinQueryClipbrdData(t.hab, CF_BITMAP), next);
         WinOpenClipbrd(t.hab);
         WinEmptyClipbrd(t.hab);
         WinCloseClipbrd(t.hab);
     }},
};

INSTANTIATE_TEST_SUITE_P(Releases, SystemReleaseTest,
                         ::testing::Combine(::testing::ValuesIn(releases), ::testing::Values(1, 2)),
                         [](const auto& info) {
                             // Gives names such as PaintSpacex1 and PaintSpacex2, which stay
                             // distinct for the three cases with one and two failures.
                             return std::string(std::get<0>(info.param).name) + "x" +
                                 std::to_string(std::get<1>(info.param));
                         });

} // namespace
