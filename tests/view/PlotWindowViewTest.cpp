// Plot windows as the user sees them: subwindows of the model's size and
// place, a client that shows the picture's pels, scroll bars that follow
// the model, and closing that runs the model's close path.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QClipboard>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QTest>
#include <QWheelEvent>

#include "ViewFixture.h"
#include "platform/dos/DosApi.h"
#include "platform/gpi/GpiApi.h"
#include "platform/input/InputRouter.h"
#include "platform/view/MainClientArea.h"
#include "platform/view/MainFrameWindow.h"
#include "platform/view/ModelScrollBar.h"
#include "platform/view/PlotSubWindow.h"
#include "platform/view/SurfaceWidget.h"
#include "platform/win/WinApi.h"
#include "plot/PlotWindow.h"
#include "resources/dlg.h"

namespace {

// A thread drawing one row of red pels on a window, one pel a millisecond.
struct LiveRow {
    HWND window = NULLHANDLE;
    LONG y = 0;
    LONG count = 0;
    std::atomic<bool> done{false};
};

void drawRow(void* argument)
{
    auto* row = static_cast<LiveRow*>(argument);
    HPS hps = WinGetPS(row->window);
    GpiSetColor(hps, CLR_RED);
    for (LONG x = 0; x < row->count; ++x) {
        POINTL pel{x, row->y};
        GpiSetPel(hps, &pel);
        DosSleep(1);
    }
    WinReleasePS(hps);
    row->done = true;
}

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

class PlotWindowViewTest : public ViewFixture {
protected:
    // A finished test picture of WIDTH x HEIGHT; NULLHANDLE when it did not
    // open or finish.
    HWND openFinishedPicture(LONG width, LONG height)
    {
        TestPatternParams params;
        params.width = width;
        params.height = height;
        HWND frame = openPattern(params);
        if (!frame || !waitFinished(frame))
            return NULLHANDLE;
        return frame;
    }

    // A finished test picture that the window fits exactly (no scroll bars).
    HWND openFittedPicture() { return openFinishedPicture(150, 120); }

    SIZEL modelSize(HWND hwnd)
    {
        RECTL rect{};
        WinQueryWindowRect(hwnd, &rect);
        return SIZEL{rect.xRight, rect.yTop};
    }

    PlotView& plotView(HWND frame)
    {
        return *static_cast<PlotWindow*>(WinQueryWindowPtr(clientOf(frame), 0))->view;
    }

    // A turn of the wheel over the middle of the client, as the subwindow
    // gets it when the client leaves it alone (a sent wheel event does not
    // travel up to the parents as the user's does).
    static void sendWheel(PlotSubWindow* sub, QPoint angle, Qt::KeyboardModifiers modifiers)
    {
        QPoint inside = sub->client()->geometry().center();
        QPoint at = sub->client()->parentWidget()->mapTo(sub, inside);
        QWheelEvent wheel(at, sub->mapToGlobal(at), QPoint(), angle, Qt::NoButton, modifiers, Qt::NoScrollPhase,
                          false);
        QApplication::sendEvent(sub, &wheel);
    }
};

TEST_F(PlotWindowViewTest, SubwindowHasTheModelsPlaceAndClientSize)
{
    startApp();
    HWND frame = openFittedPicture();
    ASSERT_NE(frame, NULLHANDLE);
    PlotSubWindow* sub = subWindow(frame);
    ASSERT_NE(sub, nullptr);
    SIZEL client = modelSize(clientOf(frame));
    EXPECT_EQ(client.cx, 150);
    EXPECT_EQ(client.cy, 120);
    EXPECT_EQ(sub->client()->size(), QSize(client.cx, client.cy));
    SWP swp{};
    WinQueryWindowPos(frame, &swp);
    SIZEL parent = modelSize(driver->mainClient());
    EXPECT_EQ(sub->geometry(), QRect(swp.x, parent.cy - swp.y - swp.cy, swp.cx, swp.cy));
    EXPECT_EQ(sub->windowTitle(), QStringLiteral("TestPattern"));
    EXPECT_FALSE(sub->scrollBar(FID_HORZSCROLL)->isVisible());
    EXPECT_FALSE(sub->scrollBar(FID_VERTSCROLL)->isVisible());
}

// The client's pels on the screen, where the model has the client, are the
// picture's: black where the pattern sets a pel, white elsewhere.
TEST_F(PlotWindowViewTest, ScreenshotShowsThePicturesPels)
{
    startApp();
    HWND frame = openFittedPicture();
    ASSERT_NE(frame, NULLHANDLE);
    QRect client = globalRectOf(clientOf(frame));
    QPoint origin = client.topLeft() - QGuiApplication::primaryScreen()->geometry().topLeft();
    ASSERT_EQ(client.size(), QSize(150, 120));
    // Pels of the screenshot that differ from the picture, the first five
    // reported when asked.
    auto wrongPels = [&](bool report) {
        QImage shot = grabScreen();
        int wrong = 0;
        for (LONG y = 0; y < client.height(); ++y) {
            for (LONG x = 0; x < client.width(); ++x) {
                QRgb expected = TestPatternWindow::patternPel(x, y) ? qRgb(0, 0, 0) : qRgb(255, 255, 255);
                QRgb shown = shot.pixel(origin.x() + x, origin.y() + client.height() - 1 - y) | 0xFF000000u;
                if (shown != expected && ++wrong <= 5 && report)
                    ADD_FAILURE() << "pel " << x << "," << y << " is " << std::hex << shown;
            }
        }
        return wrong;
    };
    // A starved machine paints late; the screen is compared once it has
    // caught up, or once the wait gives up.
    waitUntil([&] { return wrongPels(false) == 0; });
    EXPECT_EQ(wrongPels(true), 0);
}

// Pels drawn on a shown window reach the screen, a few frames' worth of
// repaints for a whole row of pels drawn one by one.
TEST_F(PlotWindowViewTest, LiveDrawingIsRepaintedOncePerFrame)
{
    startApp();
    HWND frame = openFittedPicture();
    ASSERT_NE(frame, NULLHANDLE);
    PaintCounter counter;
    subWindow(frame)->client()->installEventFilter(&counter);
    LiveRow row;
    row.window = clientOf(frame);
    row.y = 60;
    row.count = 150;
    ASSERT_NE(beginThread(drawRow, 65536, &row), 0u);
    ASSERT_TRUE(waitUntil([&] { return row.done.load(); }));
    settle();
    EXPECT_GT(counter.paints, 0);
    EXPECT_LT(counter.paints, row.count / 3) << "repainted for every pel";
    QImage shot = grabScreen();
    QRect client = globalRectOf(row.window);
    QPoint origin = client.topLeft() - QGuiApplication::primaryScreen()->geometry().topLeft();
    for (LONG x = 0; x < row.count; ++x)
        ASSERT_EQ(shot.pixel(origin.x() + x, origin.y() + client.height() - 1 - row.y), qRgb(255, 0, 0)) << x;
}

// Copy puts the picture's complement on the desktop's clipboard, which in
// the picture's black-and-white colour table reads as the picture shown:
// the pattern's pels black on white.
TEST_F(PlotWindowViewTest, CopiedPictureReachesTheDesktopClipboard)
{
    startApp();
    HWND frame = openFittedPicture();
    ASSERT_NE(frame, NULLHANDLE);
    QGuiApplication::clipboard()->clear();
    ASSERT_TRUE(InputRouter::selectMenuItem(driver->mainFrame(), IDM_COPY));
    ASSERT_TRUE(waitUntil([] { return !QGuiApplication::clipboard()->image().isNull(); }));
    QImage image = QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(image.size(), QSize(150, 120));
    int wrong = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            QRgb expected = TestPatternWindow::patternPel(x, y) ? qRgb(0, 0, 0) : qRgb(255, 255, 255);
            if (image.pixel(x, image.height() - 1 - y) != expected)
                ++wrong;
        }
    }
    EXPECT_EQ(wrong, 0);
    WinOpenClipbrd(0);
    WinEmptyClipbrd(0);
    WinCloseClipbrd(0);
}

// A press on a window behind another, on its client or its title bar,
// activates it in the model; the subwindows follow the model's order.
TEST_F(PlotWindowViewTest, PressActivatesTheWindowInTheModel)
{
    struct Case {
        const char* where;
        std::function<void(PlotSubWindow*)> press;
    };
    const Case cases[] = {
        {"client", [](PlotSubWindow* sub) { QTest::mouseClick(sub->client(), Qt::LeftButton, {}, QPoint(5, 5)); }},
        {"title bar", [](PlotSubWindow* sub) {
             QPoint title(sub->width() / 3, sub->contentsMargins().top() / 2);
             QTest::mousePress(sub, Qt::LeftButton, {}, title);
             QTest::mouseRelease(sub, Qt::LeftButton, {}, title);
         }},
    };
    startApp();
    HWND first = openFittedPicture();
    ASSERT_NE(first, NULLHANDLE);
    ASSERT_TRUE(InputRouter::moveFrame(first, 320, 100));
    HWND second = openFittedPicture();
    ASSERT_NE(second, NULLHANDLE);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        HWND behind = WinQueryActiveWindow(driver->mainClient()) == first ? second : first;
        c.press(subWindow(behind));
        ASSERT_TRUE(waitUntil([&] { return WinQueryActiveWindow(driver->mainClient()) == behind; }));
        EXPECT_EQ(plotFrames().front(), behind) << "the window came to the top in the model";
        EXPECT_TRUE(waitUntil([&] { return mainWindow()->clientArea()->activeSubWindow() == subWindow(behind); }));
        QList<QMdiSubWindow*> order = mainWindow()->clientArea()->subWindowList(QMdiArea::StackingOrder);
        EXPECT_EQ(order.back(), subWindow(behind));
    }
}

// Maximising, from the system menu or with Qt's title bar button, is the
// model's: the frame covers the main client, the subwindow follows, and
// Restore brings it back.
TEST_F(PlotWindowViewTest, MaximiseAndRestoreGoThroughTheModel)
{
    auto systemMenuItem = [](PlotSubWindow* sub, const QString& text) {
        for (QAction* action : sub->systemMenu()->actions()) {
            if (action->text() == text)
                return action;
        }
        return static_cast<QAction*>(nullptr);
    };
    struct Case {
        const char* how;
        std::function<void(PlotSubWindow*)> maximise;
    };
    const Case cases[] = {
        {"system menu", [&](PlotSubWindow* sub) { systemMenuItem(sub, "Ma&ximize")->trigger(); }},
        {"title bar button", [](PlotSubWindow* sub) { sub->showMaximized(); }},
    };
    startApp();
    SIZEL area = modelSize(driver->mainClient());
    // A picture larger than the main client, so that the maximised window
    // keeps covering it.
    HWND frame = openFinishedPicture(area.cx + 100, area.cy + 100);
    ASSERT_NE(frame, NULLHANDLE);
    PlotSubWindow* sub = subWindow(frame);
    QRect normal = sub->geometry();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        c.maximise(sub);
        ASSERT_TRUE(waitUntil([&] { return (WinQueryWindowULongStyle(frame) & WS_MAXIMIZED) != 0; }));
        EXPECT_TRUE(waitUntil([&] { return sub->geometry() == QRect(0, 0, area.cx, area.cy) && !sub->isMaximized(); }))
            << "the subwindow is placed by the model, not by Qt";
        settle();
        EXPECT_NE(WinQueryWindowULongStyle(frame) & WS_MAXIMIZED, 0u) << "a later state change restored it";
        ASSERT_NE(systemMenuItem(sub, "&Restore"), nullptr);
        systemMenuItem(sub, "&Restore")->trigger();
        ASSERT_TRUE(waitUntil([&] { return (WinQueryWindowULongStyle(frame) & WS_MAXIMIZED) == 0; }));
        EXPECT_TRUE(waitUntil([&] { return sub->geometry() == normal; }));
    }
}

// Minimised windows line up along the bottom of the main client as the
// model places them: side by side on the screen, none covering another.
TEST_F(PlotWindowViewTest, MinimisedWindowsLineUpAlongTheBottom)
{
    startApp();
    std::vector<HWND> frames;
    for (int i = 0; i < 3; ++i) {
        frames.push_back(openFittedPicture());
        ASSERT_NE(frames.back(), NULLHANDLE);
    }
    for (HWND frame : frames) {
        subWindow(frame)->showMinimized();
        ASSERT_TRUE(waitUntil([&] { return (WinQueryWindowULongStyle(frame) & WS_MINIMIZED) != 0; }));
    }
    settle();
    const LONG bottom = modelSize(driver->mainClient()).cy;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        QRect rect = subWindow(frames[i])->geometry();
        EXPECT_TRUE(subWindow(frames[i])->isMinimized());
        EXPECT_EQ(rect.bottom() + 1, bottom) << "window " << i;
        for (std::size_t j = 0; j < i; ++j)
            EXPECT_FALSE(rect.intersects(subWindow(frames[j])->geometry())) << "windows " << j << " and " << i;
    }
}

// The title bar's maximise button shows the restore glyph while the model
// has the frame maximised, and the maximise glyph again once restored.
TEST_F(PlotWindowViewTest, MaximisedWindowShowsTheRestoreButton)
{
    startApp();
    SIZEL area = modelSize(driver->mainClient());
    HWND frame = openFinishedPicture(area.cx + 100, area.cy + 100);
    ASSERT_NE(frame, NULLHANDLE);
    PlotSubWindow* sub = subWindow(frame);
    // The glyph in the title bar's maximise button.
    auto glyph = [sub] {
        QStyleOptionTitleBar bar;
        bar.initFrom(sub);
        bar.titleBarFlags = sub->windowFlags();
        bar.subControls = QStyle::SC_All;
        bar.rect = QRect(0, 0, sub->width(), sub->style()->pixelMetric(QStyle::PM_TitleBarHeight, &bar, sub));
        QRect button = sub->style()->subControlRect(QStyle::CC_TitleBar, &bar, QStyle::SC_TitleBarMaxButton, sub);
        return sub->grab(button).toImage();
    };
    QImage maximise = glyph();
    ASSERT_FALSE(maximise.isNull());
    ASSERT_TRUE(InputRouter::minMaxFrame(frame, SWP_MAXIMIZE));
    ASSERT_TRUE(waitUntil([&] { return sub->geometry() == QRect(0, 0, area.cx, area.cy); }));
    settle();
    EXPECT_NE(glyph(), maximise) << "the button still shows the maximise glyph";
    ASSERT_TRUE(InputRouter::minMaxFrame(frame, SWP_RESTORE));
    ASSERT_TRUE(waitUntil([&] { return (WinQueryWindowULongStyle(frame) & WS_MAXIMIZED) == 0; }));
    settle();
    EXPECT_EQ(glyph(), maximise);
}

// The model keeps no window list, so the system menu leaves the item out.
TEST_F(PlotWindowViewTest, SystemMenuHasNoWindowList)
{
    startApp();
    HWND frame = openFittedPicture();
    ASSERT_NE(frame, NULLHANDLE);
    QStringList shown;
    for (QAction* action : subWindow(frame)->systemMenu()->actions())
        shown << (action->isSeparator() ? QStringLiteral("-") : action->text());
    EXPECT_EQ(shown, QStringList({"&Restore", "&Move", "&Size", "Mi&nimize", "Ma&ximize", "&Hide", "-", "&Close"}));
}

// What the model finds under a point is the widget Qt finds there.
TEST_F(PlotWindowViewTest, WindowUnderThePointerAgrees)
{
    startApp();
    HWND frame = openFittedPicture();
    ASSERT_NE(frame, NULLHANDLE);
    QRect client = globalRectOf(clientOf(frame));
    const QPoint points[] = {client.topLeft(), client.center(), client.bottomRight()};
    LONG desktopCy = WinQuerySysValue(HWND_DESKTOP, SV_CYSCREEN);
    QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    for (QPoint global : points) {
        SCOPED_TRACE(testing::Message() << global.x() << "," << global.y());
        POINTL desktop{global.x() - screen.x(), desktopCy - 1 - (global.y() - screen.y())};
        EXPECT_EQ(WinWindowFromPoint(HWND_DESKTOP, &desktop, TRUE), clientOf(frame));
        EXPECT_EQ(QApplication::widgetAt(global), subWindow(frame)->client());
    }
}

TEST_F(PlotWindowViewTest, ClosingTheSubwindowRunsTheModelsClosePath)
{
    startApp();
    TestPatternParams params;
    params.runUntilStopped = 1;
    params.stepDelayMs = 5;
    HWND frame = openPattern(params);
    ASSERT_NE(frame, NULLHANDLE);
    PlotSubWindow* sub = subWindow(frame);
    ASSERT_NE(sub, nullptr);
    sub->close();
    EXPECT_TRUE(waitUntil([&] { return plotFrames().empty() && !subWindow(frame); }));
    EXPECT_EQ(TestPatternWindow::jobsReleased, 1);
    EXPECT_TRUE(mainWindow()->clientArea()->subWindowList().isEmpty());
    EXPECT_FALSE(host->ended());
}

// A picture larger than its window: the bars show the model's range, and
// an action on a bar moves it only once the model has moved.
TEST_F(PlotWindowViewTest, ScrollBarsFollowTheModel)
{
    startApp();
    HWND frame = openFinishedPicture(300, 260);
    ASSERT_NE(frame, NULLHANDLE);
    PlotSubWindow* sub = subWindow(frame);
    SIZEL client = modelSize(clientOf(frame));
    struct Bar {
        ULONG id;
        LONG range;
        std::atomic<std::int32_t> PlotView::*position;
    };
    const Bar bars[] = {{FID_HORZSCROLL, 300 - client.cx, &PlotView::horzPos},
                        {FID_VERTSCROLL, 260 - client.cy, &PlotView::vertPos}};
    for (const Bar& bar : bars) {
        SCOPED_TRACE(bar.id == FID_HORZSCROLL ? "horizontal" : "vertical");
        ModelScrollBar* qtBar = sub->scrollBar(bar.id);
        ASSERT_TRUE(qtBar->isVisible());
        EXPECT_EQ(qtBar->minimum(), 0);
        EXPECT_EQ(qtBar->maximum(), bar.range);
        EXPECT_EQ(qtBar->value(), 0);
        qtBar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        EXPECT_EQ(qtBar->value(), 0) << "the bar moved before the model did";
        ASSERT_TRUE(waitUntil([&] { return qtBar->value() == 1; }));
        EXPECT_EQ((plotView(frame).*bar.position).load(), 1);
        qtBar->triggerAction(QAbstractSlider::SliderToMaximum);
        ASSERT_TRUE(waitUntil([&] { return qtBar->value() == bar.range; }));
        EXPECT_EQ((plotView(frame).*bar.position).load(), bar.range);
    }
}

// The wheel scrolls a picture larger than its window through the model,
// by the desktop's lines per notch of 20 pels each, as on any desktop:
// toward the user shows what lies below (lower rows, smaller vertical
// positions), with Shift what lies to the right.
TEST_F(PlotWindowViewTest, WheelScrollsThroughTheModel)
{
    startApp();
    HWND frame = openFinishedPicture(900, 860);
    ASSERT_NE(frame, NULLHANDLE);
    PlotSubWindow* sub = subWindow(frame);
    const int desktopLines = QApplication::wheelScrollLines();
    QApplication::setWheelScrollLines(4);
    const std::int32_t notch = 4 * 20;
    struct Turn {
        const char* what;
        QPoint angle;
        Qt::KeyboardModifiers modifiers;
        std::int32_t horz;
        std::int32_t vert;
    };
    const Turn turns[] = {
        {"away: higher rows", {0, 120}, Qt::NoModifier, 0, notch},
        {"away two notches", {0, 240}, Qt::NoModifier, 0, 3 * notch},
        {"half a notch toward", {0, -60}, Qt::NoModifier, 0, 3 * notch},
        {"the other half", {0, -60}, Qt::NoModifier, 0, 2 * notch},
        {"toward: lower rows", {0, -120}, Qt::NoModifier, 0, notch},
        {"toward past the bottom", {0, -1200}, Qt::NoModifier, 0, 0},
        {"toward with Shift: right", {0, -120}, Qt::ShiftModifier, notch, 0},
        {"sideways wheel", {-120, 0}, Qt::NoModifier, 2 * notch, 0},
        {"away with Shift: left", {0, 120}, Qt::ShiftModifier, notch, 0},
    };
    for (const Turn& turn : turns) {
        SCOPED_TRACE(turn.what);
        sendWheel(sub, turn.angle, turn.modifiers);
        EXPECT_TRUE(waitUntil([&] {
            return plotView(frame).horzPos.load() == turn.horz && plotView(frame).vertPos.load() == turn.vert;
        })) << plotView(frame).horzPos.load() << "," << plotView(frame).vertPos.load();
        settle();
        EXPECT_EQ(sub->scrollBar(FID_VERTSCROLL)->value(), turn.vert);
        EXPECT_EQ(sub->scrollBar(FID_HORZSCROLL)->value(), turn.horz);
    }
    QApplication::setWheelScrollLines(desktopLines);
}

// Notches that come faster than the model answers add up; a scroll bar
// leaves the wheel to the subwindow (Qt passes it on to the parents).
TEST_F(PlotWindowViewTest, QuickNotchesAddUp)
{
    startApp();
    HWND frame = openFinishedPicture(900, 860);
    ASSERT_NE(frame, NULLHANDLE);
    PlotSubWindow* sub = subWindow(frame);
    const std::int32_t notch = QApplication::wheelScrollLines() * 20;
    for (int i = 0; i < 3; ++i)
        sendWheel(sub, QPoint(0, 120), Qt::NoModifier);
    EXPECT_TRUE(waitUntil([&] { return plotView(frame).vertPos.load() == 3 * notch; }))
        << plotView(frame).vertPos.load();
    settle();
    ModelScrollBar* bar = sub->scrollBar(FID_VERTSCROLL);
    QPoint at = bar->rect().center();
    QWheelEvent wheel(at, bar->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(bar, &wheel);
    EXPECT_FALSE(wheel.isAccepted()) << "the bar kept the wheel to itself";
    settle();
    EXPECT_EQ(plotView(frame).vertPos.load(), 3 * notch) << "the bar scrolled by itself";
}

// A picture that fits its window does not scroll.
TEST_F(PlotWindowViewTest, WheelLeavesAFittingPictureAlone)
{
    startApp();
    HWND frame = openFittedPicture();
    ASSERT_NE(frame, NULLHANDLE);
    sendWheel(subWindow(frame), QPoint(0, -120), Qt::NoModifier);
    settle();
    EXPECT_EQ(plotView(frame).vertPos.load(), 0);
    EXPECT_EQ(plotView(frame).horzPos.load(), 0);
}

// A size the user gives the subwindow goes to the model, which snaps a
// finished picture's window back to the picture; the subwindow follows.
TEST_F(PlotWindowViewTest, ResizingIsDecidedByTheModel)
{
    startApp();
    HWND frame = openFittedPicture();
    ASSERT_NE(frame, NULLHANDLE);
    PlotSubWindow* sub = subWindow(frame);
    QRect fitted = sub->geometry();
    ASSERT_TRUE(InputRouter::resizeFrame(frame, fitted.width() + 80, fitted.height() + 60));
    settle();
    EXPECT_EQ(sub->geometry(), fitted);
    EXPECT_EQ(sub->client()->size(), QSize(150, 120));
}

// Dragging the bottom-right corner outward moves the edges under the
// pointer only: the top and left edges stay where they are on the screen,
// also when the model snaps a finished picture's window back to its
// picture.
TEST_F(PlotWindowViewTest, DraggedCornerKeepsTheOppositeEdges)
{
    struct Case {
        const char* what;
        LONG width;
        LONG height;
        QSize grown;
    };
    const Case cases[] = {
        {"picture as large as the window", 150, 120, {0, 0}},
        {"picture larger than the window", 400, 370, {40, 40}},
    };
    startApp();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HWND frame = openFinishedPicture(c.width, c.height);
        ASSERT_NE(frame, NULLHANDLE);
        PlotSubWindow* sub = subWindow(frame);
        const QRect before = sub->geometry();
        QPoint at(sub->width() - 2, sub->height() - 2);
        QTest::mouseMove(sub, at);
        QTest::mousePress(sub, Qt::LeftButton, Qt::NoModifier, at);
        for (int step = 0; step < 10; ++step) {
            at += QPoint(4, 4);
            QTest::mouseMove(sub, at);
        }
        QTest::mouseRelease(sub, Qt::LeftButton, Qt::NoModifier, at);
        const QRect wanted(before.topLeft(), before.size() + c.grown);
        EXPECT_TRUE(waitUntil([&] { return sub->geometry() == wanted; }, 5000))
            << "top left at " << sub->geometry().x() << "," << sub->geometry().y() << ", size "
            << sub->geometry().width() << "x" << sub->geometry().height();
        settle();
        EXPECT_EQ(sub->geometry(), wanted);
        ASSERT_TRUE(InputRouter::closeFrame(frame));
        ASSERT_TRUE(waitUntil([&] { return !subWindow(frame); }));
    }
}

}  // namespace
