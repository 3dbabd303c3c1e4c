// Pointer and keys as Qt delivers them from the window system, on plot
// windows: a real double click reaches the window as the platform's
// sequence, a tremble of the hand is no drag, moves without a button
// reach the model, the system-modal window holds off presses on other
// windows and on the menu bar, and a marker drawn outside painting shows
// at once.
#include <gtest/gtest.h>

#include <atomic>

#include <QApplication>
#include <QMenuBar>
#include <QScreen>
#include <QTest>

#include "ViewFixture.h"
#include "platform/gpi/GpiApi.h"
#include "platform/input/InputRouter.h"
#include "platform/view/MainFrameWindow.h"
#include "platform/view/PlotSubWindow.h"
#include "platform/view/SurfaceWidget.h"
#include "platform/win/WinApi.h"
#include "plot/PlotWindow.h"
#include "support/MessageLog.h"

namespace {

constexpr MessageDelivery Posted = MessageDelivery::Posted;
constexpr Presence Required = Presence::Required;
constexpr Presence Optional = Presence::Optional;

MessageLog clientLog{WM_MOUSEMOVE,     WM_BUTTON1DOWN,  WM_BUTTON1UP, WM_BUTTON1DBLCLK,
                     WM_BUTTON1CLICK, WM_CONTEXTMENU, WM_CHAR};
std::atomic<PFNWP> clientProc{nullptr};

// Logs what a plot client gets, then lets the client handle it.
MRESULT loggingProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    clientLog.record(hwnd, msg, mp1, mp2);
    return clientProc.load()(hwnd, msg, mp1, mp2);
}

ULONG point(LONG x, LONG y)
{
    return LONGFROMMP(MPFROM2SHORT(x, y));
}

class PointerViewTest : public ViewFixture {
protected:
    void SetUp() override
    {
        ViewFixture::SetUp();
        clientLog.clear();
    }

    // A finished test picture that its window fits, its client logged.
    HWND openLoggedPicture()
    {
        TestPatternParams params;
        params.width = 150;
        params.height = 120;
        HWND frame = openPattern(params);
        if (!frame || !waitFinished(frame))
            return NULLHANDLE;
        PFNWP old = WinSubclassWindow(clientOf(frame), loggingProc);
        if (old != loggingProc)
            clientProc = old;
        return frame;
    }

    QWindow* screenWindow() const { return mainWindow()->windowHandle(); }
    // A point of a frame's client widget in the main window's coordinates,
    // where the window system's events are given.
    QPoint inWindow(HWND frame, QPoint at) const { return subWindow(frame)->client()->mapTo(mainWindow(), at); }
    // The same point in the client's model coordinates (origin lower left).
    ULONG modelPoint(HWND frame, QPoint at) const
    {
        return point(at.x(), subWindow(frame)->client()->height() - 1 - at.y());
    }
    // Waits until the model has handled the input and the log holds COUNT entries.
    bool waitForLog(std::size_t count)
    {
        bool arrived = waitUntil([&] { return clientLog.entries().size() >= count; }, 30000);
        settle();
        return arrived;
    }
};

// Qt delivers press, release, double click, release; the window gets
// down, up, click, double click, up, as a headless double click gives.
TEST_F(PointerViewTest, RealDoubleClickGivesThePlatformsSequence)
{
    startApp();
    HWND frame = openLoggedPicture();
    ASSERT_NE(frame, NULLHANDLE);
    QPoint at(40, 30);
    QTest::mouseMove(screenWindow(), inWindow(frame, at));
    settle();
    clientLog.clear();
    QTest::mouseDClick(screenWindow(), Qt::LeftButton, {}, inWindow(frame, at));
    ASSERT_TRUE(waitForLog(5));
    ULONG p = modelPoint(frame, at);
    EXPECT_TRUE(clientLog.matches({{WM_BUTTON1DOWN, Posted, Required, p},
                                   {WM_BUTTON1UP, Posted, Required, p},
                                   {WM_BUTTON1CLICK, Posted, Required, p},
                                   {WM_BUTTON1DBLCLK, Posted, Required, p},
                                   {WM_BUTTON1UP, Posted, Required, p}}));
}

struct GestureCase {
    const char* name;
    QPoint releasedAt;  // the press is at (40, 30)
    std::vector<ExpectedMessage> expected;
};

// A release within Qt's drag distance is a click at the press point; one
// beyond it ends a drag, which is no click.
TEST_F(PointerViewTest, ClickOnlyWithoutMotion)
{
    const QPoint pressedAt(40, 30);
    const int far = QApplication::startDragDistance() + 10;
    const GestureCase cases[] = {
        {"tremble", pressedAt + QPoint(1, 0),
         {{WM_BUTTON1DOWN, Posted}, {WM_BUTTON1UP, Posted}, {WM_BUTTON1CLICK, Posted}}},
        {"drag", pressedAt + QPoint(far, 0),
         {{WM_BUTTON1DOWN, Posted}, {WM_MOUSEMOVE, Posted}, {WM_MOUSEMOVE, Posted, Optional}, {WM_BUTTON1UP, Posted}}},
    };
    startApp();
    HWND frame = openLoggedPicture();
    ASSERT_NE(frame, NULLHANDLE);
    for (const GestureCase& c : cases) {
        SCOPED_TRACE(c.name);
        QTest::mouseMove(screenWindow(), inWindow(frame, pressedAt));
        settle();
        clientLog.clear();
        QTest::mousePress(screenWindow(), Qt::LeftButton, {}, inWindow(frame, pressedAt));
        QTest::mouseMove(screenWindow(), inWindow(frame, c.releasedAt));
        QTest::mouseRelease(screenWindow(), Qt::LeftButton, {}, inWindow(frame, c.releasedAt));
        ASSERT_TRUE(waitForLog(c.expected.size() - 1));
        EXPECT_TRUE(clientLog.matches(c.expected));
    }
}

// With no button held the pointer's moves reach the client, and the
// model's pointer is where Qt has it.
TEST_F(PointerViewTest, MovesWithoutAButtonReachTheModel)
{
    startApp();
    HWND frame = openLoggedPicture();
    ASSERT_NE(frame, NULLHANDLE);
    const QPoint points[] = {{10, 10}, {75, 60}, {149, 119}};
    for (QPoint at : points) {
        SCOPED_TRACE(testing::Message() << at.x() << "," << at.y());
        clientLog.clear();
        QTest::mouseMove(screenWindow(), inWindow(frame, at));
        ASSERT_TRUE(waitForLog(1));
        EXPECT_TRUE(clientLog.matches({{WM_MOUSEMOVE, Posted, Required, modelPoint(frame, at)}}));
        POINTL pointer{};
        WinQueryPointerPos(HWND_DESKTOP, &pointer);
        EXPECT_EQ(WinWindowFromPoint(HWND_DESKTOP, &pointer, TRUE), clientOf(frame));
    }
}

class SysModalViewTest : public PointerViewTest {
protected:
    // Two logged pictures side by side; the first one's client system modal.
    void startModal()
    {
        startApp();
        modal = openLoggedPicture();
        ASSERT_NE(modal, NULLHANDLE);
        ASSERT_TRUE(InputRouter::moveFrame(modal, 320, 100));
        other = openLoggedPicture();
        ASSERT_NE(other, NULLHANDLE);
        settle();
        ASSERT_TRUE(WinSetSysModalWindow(HWND_DESKTOP, clientOf(modal)));
        clientLog.clear();
    }
    void TearDown() override
    {
        WinSetSysModalWindow(HWND_DESKTOP, NULLHANDLE);
        PointerViewTest::TearDown();
    }

    void clickMenuBar()
    {
        QMenuBar* bar = mainWindow()->menuBar();
        QPoint title = bar->mapTo(mainWindow(), bar->actionGeometry(bar->actions().front()).center());
        QTest::mouseClick(screenWindow(), Qt::LeftButton, {}, title);
        pump(3 * DesktopView::FRAME_MS);
    }

    HWND modal = NULLHANDLE;
    HWND other = NULLHANDLE;
};

// A click on another window or on the menu bar sounds the alarm and does
// nothing: no message, no menu opens.
TEST_F(SysModalViewTest, PressesOnOtherWindowsAndTheMenuBarAreRefused)
{
    startModal();
    ASSERT_TRUE(WinSetSysModalWindow(HWND_DESKTOP, NULLHANDLE));
    clickMenuBar();
    ASSERT_NE(QApplication::activePopupWidget(), nullptr) << "the menu bar opens no menu even without a modal window";
    QApplication::activePopupWidget()->close();
    ASSERT_TRUE(WinSetSysModalWindow(HWND_DESKTOP, clientOf(modal)));
    std::size_t alarms = driver->alarms().size();
    QTest::mouseClick(screenWindow(), Qt::LeftButton, {}, inWindow(other, QPoint(20, 20)));
    settle();
    EXPECT_TRUE(clientLog.matches({}, clientOf(other)));
    EXPECT_TRUE(clientLog.matches({{WM_MOUSEMOVE, Posted, Optional}}, clientOf(modal)))
        << "only the move over the other window goes to the modal client";
    EXPECT_EQ(driver->alarms().size(), alarms + 1);
    clickMenuBar();
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "a menu opened while the modal window holds the input";
    EXPECT_EQ(driver->alarms().size(), alarms + 2);
}

// The modal client itself takes clicks, and Esc reaches it wherever Qt
// has the keyboard focus.
TEST_F(SysModalViewTest, TheModalClientGetsClicksAndEsc)
{
    startModal();
    QTest::mouseClick(screenWindow(), Qt::LeftButton, {}, inWindow(modal, QPoint(20, 20)));
    ASSERT_TRUE(waitForLog(3));
    QTest::keyClick(screenWindow(), Qt::Key_Escape);
    ASSERT_TRUE(waitForLog(5));
    EXPECT_TRUE(clientLog.matches({{WM_MOUSEMOVE, Posted, Optional},
                                   {WM_BUTTON1DOWN, Posted},
                                   {WM_BUTTON1UP, Posted},
                                   {WM_BUTTON1CLICK, Posted},
                                   {WM_CHAR, Posted},
                                   {WM_CHAR, Posted}},
                                  clientOf(modal)));
    for (const LoggedMessage& entry : clientLog.entriesOf(clientOf(modal))) {
        if (entry.msg == WM_CHAR) {
            EXPECT_EQ(SHORT2FROMMP(entry.mp2), VK_ESC);
        }
    }
}

// A marker drawn in XOR on the client's presentation space, as a tracker
// draws it outside any painting, is on the screen within a few frames, and
// drawing it again takes it off.
TEST_F(PointerViewTest, XorMarkerOutsidePaintingIsShownAtOnce)
{
    startApp();
    HWND frame = openLoggedPicture();
    ASSERT_NE(frame, NULLHANDLE);
    HWND client = clientOf(frame);
    HPS ps = static_cast<PlotWindow*>(WinQueryWindowPtr(client, 0))->view->presentationSpace;
    QRect onScreen = globalRectOf(client);
    QPoint origin = onScreen.topLeft() - QGuiApplication::primaryScreen()->geometry().topLeft();
    const LONG column = 30;
    // The column's pels on the screen, bottom up.
    auto shownColumn = [&] {
        QImage shot = grabScreen();
        std::vector<QRgb> pels;
        for (LONG y = 0; y < onScreen.height(); ++y)
            pels.push_back(shot.pixel(origin.x() + column, origin.y() + onScreen.height() - 1 - y) | 0xFF000000u);
        return pels;
    };
    std::vector<QRgb> picture;
    for (LONG y = 0; y < onScreen.height(); ++y)
        picture.push_back(TestPatternWindow::patternPel(column, y) ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
    ASSERT_TRUE(waitUntil([&] { return shownColumn() == picture; })) << "the picture is not on the screen";
    auto drawMarker = [&] {
        LINEBUNDLE saved{};
        const ULONG mask = LBB_COLOR | LBB_MIX_MODE;
        GpiQueryAttrs(ps, PRIM_LINE, mask, &saved);
        LINEBUNDLE marker{};
        marker.lColor = CLR_RED;
        marker.usMixMode = FM_XOR;
        GpiSetAttrs(ps, PRIM_LINE, mask, 0, &marker);
        POINTL bottom{column, 0};
        POINTL top{column, onScreen.height() - 1};
        GpiMove(ps, &bottom);
        GpiLine(ps, &top);
        GpiSetAttrs(ps, PRIM_LINE, mask, 0, &saved);
    };
    auto everyPelChanged = [&] {
        std::vector<QRgb> shown = shownColumn();
        for (std::size_t y = 0; y < shown.size(); ++y) {
            if (shown[y] == picture[y])
                return false;
        }
        return true;
    };
    drawMarker();
    // Drawn outside painting, the marker invalidates nothing: only the
    // surface's own change report can bring it to the screen.
    EXPECT_TRUE(waitUntil(everyPelChanged)) << "the marker did not reach the screen";
    drawMarker();
    EXPECT_TRUE(waitUntil([&] { return shownColumn() == picture; })) << "the marker drawn again stayed on the screen";
}

}  // namespace
