// The rulers of View > Axes as the user sees them: beside the client and
// outside it, the picture's pels untouched, each tick at the pel whose
// readout holds its label, scrolling with the picture, gone again when
// turned off.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include <QAction>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMdiArea>
#include <QMenuBar>
#include <QStyle>
#include <QTest>

#include "ViewFixture.h"
#include "calc/bifurcation/BifurcationReadout.h"
#include "calc/bifurcation/LogisticMapWindow.h"
#include "platform/dos/DosApi.h"
#include "platform/input/InputRouter.h"
#include "platform/view/MainClientArea.h"
#include "platform/view/MainFrameWindow.h"
#include "platform/view/ModelScrollBar.h"
#include "platform/view/PlotSubWindow.h"
#include "platform/view/RulerWidget.h"
#include "platform/view/StatusBarMirror.h"
#include "platform/view/SurfaceWidget.h"
#include "platform/win/FrameRulers.h"
#include "platform/win/WinApi.h"

namespace {

// Starts the application through ViewFixture, opens real bifurcation plots and checks the rulers
// against widget geometry, the window model and the status line. A test gets a plot from
// openDiagram, toggles the item found by axesItem, and walks the ticks of the rulers that appear.
// For a tick inside the client, readoutValue moves the pointer there and the number read back is
// compared with the tick's label. The model counts rows from the bottom and the widgets from the
// top, so the tests convert between the two. View and model follow each other with a delay, hence
// the waits between an action and its checks.
class RulerViewTest : public ViewFixture {
protected:
    // Finds the item by its text, mnemonic ampersands included, so a renamed menu or item makes
    // this return nullptr.
    QAction* axesItem() const
    {
        for (QAction* top : mainWindow()->menuBar()->actions()) {
            if (top->text() != "&View" || !top->menu())
                continue;
            for (QAction* action : top->menu()->actions())
                if (action->text() == "&Axes")
                    return action;
        }
        return nullptr;
    }

    // A finished bifurcation diagram of the record's defaults, or of PARAMS.
    HWND openDiagram(LogisticMapParams* params = new LogisticMapParams())
    {
        // Counted before the dialog is answered, so that the wait below sees the new window even
        // when other diagrams are already open.
        const std::size_t before = plotFrames().size();
        beginThread(LogisticMapWindow::runWindowThread, 128000, params);
        if (!driver->waitDialog("", 30000))
            return NULLHANDLE;
        driver->press(DID_OK);
        if (!waitUntil([&] { return plotFrames().size() > before; }))
            return NULLHANDLE;
        // The list runs from the topmost window down, and a new diagram is expected to open on
        // top.
        HWND frame = plotFrames().front();
        return waitFinished(frame) ? frame : NULLHANDLE;
    }

    // The window object hangs on the client's window word 0, not the frame's, so FRAME must be a
    // plot frame whose client already has its object.
    PlotWindow& plotWindow(HWND frame) { return *static_cast<PlotWindow*>(WinQueryWindowPtr(clientOf(frame), 0)); }

    QString readout() const { return mainWindow()->status()->readout()->text(); }

    // The readout once the pointer is over the client's point AT, which
    // shows picture pel PEL: the number after "NAME = " in it, or -1 when
    // the status line does not show that pel's readout.
    long double readoutValue(HWND frame, QPoint at, POINTL pel, const std::string& name)
    {
        // The cast holds only for plots made by LogisticMapWindow; a frame with another kind of
        // job must not be passed in.
        const BifurcationInput& input = static_cast<LogisticMapJob*>(plotWindow(frame).job)->input;
        // The whole text is computed for PEL and must match, so a pointer that lands on a pel with
        // a different readout fails here instead of giving a slightly wrong number.
        const QString expected = QString::fromStdString(bifurcationReadout(input, pel.x, pel.y));
        PlotSubWindow* sub = subWindow(frame);
        // The move goes to the main window in its own coordinates, which leaves Qt to find the
        // widget under the pointer as it does for a user.
        QTest::mouseMove(mainWindow()->windowHandle(), sub->client()->mapTo(mainWindow(), at));
        if (!waitUntil([&] { return readout() == expected; }))
            return -1.0L;
        const std::string text = expected.toStdString();
        const std::string key = name + " = ";
        // strtold stops at the first character that cannot belong to the number, so whatever
        // follows the value in the readout does no harm.
        return std::strtold(text.c_str() + text.find(key) + key.size(), nullptr);
    }

    // Taken from the printed text, so the checks judge the number the user reads, rounding
    // included.
    static long double labelValue(const RulerTick& tick) { return std::strtold(tick.label.c_str(), nullptr); }
};

TEST_F(RulerViewTest, RulersLieOutsideThePictureAndMatchTheReadout)
{
    startApp();
    HWND frame = openDiagram();
    ASSERT_NE(frame, NULLHANDLE);
    PlotSubWindow* sub = subWindow(frame);
    settle();
    // Grabbed after settle, so that a late repaint cannot pass for a change made by the rulers.
    const QImage before = sub->client()->grab().toImage();
    const QRect clientBefore = sub->client()->geometry();
    EXPECT_FALSE(sub->bottomRuler()->isVisible()) << "rulers are off at start";
    ASSERT_NE(axesItem(), nullptr);
    EXPECT_FALSE(axesItem()->isChecked());
    axesItem()->trigger();
    ASSERT_TRUE(waitUntil([&] { return sub->bottomRuler()->isVisible() && sub->leftRuler()->isVisible(); }));
    EXPECT_TRUE(waitUntil([&] { return axesItem()->isChecked(); })) << "the item shows the rulers are on";

    const QRect client = sub->client()->geometry();
    EXPECT_EQ(client.size(), clientBefore.size());
    // QRect's bottom() is the last row inside: a client with top 20 and height 100 has bottom 119,
    // and a ruler that touches it starts at 120. The same holds for right() below.
    EXPECT_EQ(sub->bottomRuler()->geometry().top(), client.bottom() + 1);
    EXPECT_EQ(sub->leftRuler()->geometry().right(), client.left() - 1);
    EXPECT_FALSE(sub->bottomRuler()->geometry().intersects(client));
    EXPECT_FALSE(sub->leftRuler()->geometry().intersects(client));
    EXPECT_EQ(sub->client()->grab().toImage(), before) << "the picture's pels changed";

    const BifurcationInput input = static_cast<LogisticMapJob*>(plotWindow(frame).job)->input;
    // Only the step sizes of this place are used, as tolerances for the ticks below; its pel does
    // not matter.
    const BifurcationPlace step = bifurcationPlace(planBifurcation(input), 0, 0);
    const RulerAxis& columns = sub->bottomRuler()->axis();
    const RulerAxis& rows = sub->leftRuler()->axis();
    EXPECT_EQ(columns.name, "lambda");
    EXPECT_EQ(rows.name, "x");
    ASSERT_GE(columns.ticks.size(), 2u);
    ASSERT_GE(rows.ticks.size(), 2u);
    // A column's lambda is sampled: the label is the nearest column's.
    for (const RulerTick& tick : columns.ticks) {
        SCOPED_TRACE("lambda " + tick.label);
        const int x = sub->bottomRuler()->tickPosition(tick.pel);
        const int y = client.height() / 2;
        // Turns the widget's y into a picture row: with a client 200 high, y = 100 and a scroll
        // position of 30, the row is 200 - 1 - 100 + 30 = 129.
        const LONG row = client.height() - 1 - y + plotWindow(frame).view->vertPos.load();
        const long double lambda = readoutValue(frame, QPoint(x, y), POINTL{tick.pel, row}, "lambda");
        // The nearest column is at most half a step from the label, so a step of 0.01 allows
        // 0.005; the factor 1.001 leaves room for rounding.
        EXPECT_NEAR(static_cast<double>(lambda), static_cast<double>(labelValue(tick)),
                    static_cast<double>(step.lambdaStep) / 2 * 1.001);
    }
    // A row holds the x from its edge up to the next one's; the rows
    // scrolled out of the client have their ticks outside the ruler.
    int shownRows = 0;
    for (const RulerTick& tick : rows.ticks) {
        SCOPED_TRACE("x " + tick.label);
        const int y = sub->leftRuler()->tickPosition(tick.pel);
        // The inverse of the row conversion above: a row below the scroll position gives a y past
        // the client's bottom, one too high a negative y.
        EXPECT_EQ(y, client.height() - 1 - (tick.pel - plotWindow(frame).view->vertPos.load()));
        if (y < 0 || y >= client.height())
            continue;
        ++shownRows;
        const int x = client.width() / 2;
        const LONG column = x + plotWindow(frame).view->horzPos.load();
        const long double edge = readoutValue(frame, QPoint(x, y), POINTL{column, tick.pel}, "x");
        // The row covers its edge but not the next one: with edge 0.500 and step 0.005, labels
        // from 0.500 up to just under 0.505 belong to it. The 1e-12 absorbs rounding when a label
        // lies on the edge.
        EXPECT_LE(static_cast<double>(edge), static_cast<double>(labelValue(tick)) + 1e-12);
        EXPECT_LT(static_cast<double>(labelValue(tick)), static_cast<double>(edge + step.xStep));
    }
    // Keeps the loop from passing without having compared enough ticks with the readout.
    EXPECT_GE(shownRows, 2);
}

TEST_F(RulerViewTest, RulersScrollWithThePictureAndGoWhenTurnedOff)
{
    startApp();
    HWND frame = openDiagram();
    ASSERT_NE(frame, NULLHANDLE);
    PlotSubWindow* sub = subWindow(frame);
    axesItem()->trigger();
    ASSERT_TRUE(waitUntil([&] { return sub->bottomRuler()->isVisible(); }));
    SWP swp{};
    WinQueryWindowPos(frame, &swp);
    // A frame 100 pels narrower no longer has room for the picture's full width, which brings up
    // the horizontal scroll bar.
    ASSERT_TRUE(InputRouter::resizeFrame(frame, swp.cx - 100, swp.cy));
    ModelScrollBar* bar = sub->scrollBar(FID_HORZSCROLL);
    ASSERT_TRUE(waitUntil([&] { return bar->isVisible(); }));
    bar->triggerAction(QAbstractSlider::SliderToMaximum);
    ASSERT_TRUE(waitUntil([&] { return plotWindow(frame).view->horzPos.load() > 0; }));
    const LONG scrolled = plotWindow(frame).view->horzPos.load();
    // The scroll passes from the bar to the plot's position and on to the ruler's origin; ticks
    // read before the last stage would still stand at their old places.
    ASSERT_TRUE(waitUntil([&] { return WinQueryRulerOrigin(frame).x == scrolled; }));
    settle();
    const BifurcationInput input = static_cast<LogisticMapJob*>(plotWindow(frame).job)->input;
    const BifurcationPlace step = bifurcationPlace(planBifurcation(input), 0, 0);
    int shown = 0;
    for (const RulerTick& tick : sub->bottomRuler()->axis().ticks) {
        const int x = sub->bottomRuler()->tickPosition(tick.pel);
        // Scrolled by 100, the tick of pel 250 stands at x = 150, while that of pel 40 is at -60
        // and is skipped below.
        EXPECT_EQ(x, tick.pel - scrolled);
        if (x < 0 || x >= sub->client()->width())
            continue;
        ++shown;
        const LONG row = sub->client()->height() - 1 - 10 + plotWindow(frame).view->vertPos.load();
        const long double lambda = readoutValue(frame, QPoint(x, 10), POINTL{tick.pel, row}, "lambda");
        EXPECT_NEAR(static_cast<double>(lambda), static_cast<double>(labelValue(tick)),
                    static_cast<double>(step.lambdaStep) / 2 * 1.001)
            << tick.label;
    }
    EXPECT_GT(shown, 0);

    axesItem()->trigger();
    ASSERT_TRUE(waitUntil([&] { return !sub->bottomRuler()->isVisible() && !sub->leftRuler()->isVisible(); }));
    EXPECT_TRUE(waitUntil([&] { return !axesItem()->isChecked(); }));
    settle();
    WinQueryWindowPos(frame, &swp);
    RECTL parent{};
    WinQueryWindowRect(driver->mainClient(), &parent);
    // With the rulers gone the subwindow is the model's frame again, flipped to count from the
    // top: in a parent 600 high, a frame at y = 50 and 300 high has its top at 600 - 50 - 300 =
    // 250.
    EXPECT_EQ(sub->geometry(), QRect(swp.x, parent.yTop - swp.y - swp.cy, swp.cx, swp.cy));
}

} // namespace

namespace {

// A maximised window leaves the rulers' room free beside it: the
// subwindow fills the main window's client and no more, the model's client
// is the one shown, and scrolled to its end it shows the picture's top
// row and last column under the pointer.
TEST_F(RulerViewTest, MaximisedWindowShowsAllOfThePicture)
{
    startApp();
    RECTL area{};
    WinQueryWindowRect(driver->mainClient(), &area);
    // A diagram larger than the main client, so that the window scrolls.
    beginThread(LogisticMapWindow::runWindowThread, 128000,
                new LogisticMapParams{.resolutionX = area.xRight + 60,
                                      .resolutionY = area.yTop + 40,
                                      .transientIterations = 20,
                                      .plotIterations = 20});
    ASSERT_TRUE(driver->waitDialog("", 30000));
    driver->press(DID_OK);
    ASSERT_TRUE(waitUntil([&] { return !plotFrames().empty(); }));
    HWND frame = plotFrames().front();
    ASSERT_TRUE(waitFinished(frame));
    PlotSubWindow* sub = subWindow(frame);
    axesItem()->trigger();
    ASSERT_TRUE(waitUntil([&] { return sub->bottomRuler()->isVisible(); }));
    QAction* maximise = nullptr;
    for (QAction* action : sub->systemMenu()->actions()) {
        if (action->text() == "Ma&ximize")
            maximise = action;
    }
    ASSERT_NE(maximise, nullptr);
    maximise->trigger();
    const QRect whole(0, 0, area.xRight, area.yTop);
    // The model's style changes first and the widget's geometry follows, so each has its own wait.
    ASSERT_TRUE(waitUntil([&] { return (WinQueryWindowULongStyle(frame) & WS_MAXIMIZED) != 0; }));
    ASSERT_TRUE(waitUntil([&] { return sub->geometry() == whole; })) << "the subwindow fills the main client";
    settle();
    EXPECT_EQ(sub->geometry(), whole);
    const QRect body = sub->widget()->rect();
    const QRect client = sub->client()->geometry();
    EXPECT_TRUE(body.contains(client));
    EXPECT_TRUE(body.contains(sub->bottomRuler()->geometry()));
    EXPECT_TRUE(body.contains(sub->leftRuler()->geometry()));
    EXPECT_FALSE(sub->bottomRuler()->geometry().intersects(client));
    EXPECT_FALSE(sub->leftRuler()->geometry().intersects(client));
    RECTL modelClient{};
    WinQueryWindowRect(clientOf(frame), &modelClient);
    // A model client larger than the widget would end the scroll range too early and leave the
    // last rows or columns out of reach.
    EXPECT_EQ(QSize(modelClient.xRight, modelClient.yTop), client.size()) << "no rows or columns hidden";

    ModelScrollBar* across = sub->scrollBar(FID_HORZSCROLL);
    ModelScrollBar* up = sub->scrollBar(FID_VERTSCROLL);
    ASSERT_TRUE(across->isVisible() && up->isVisible());
    EXPECT_TRUE(body.contains(across->geometry()) && body.contains(up->geometry()));
    across->triggerAction(QAbstractSlider::SliderToMaximum);
    up->triggerAction(QAbstractSlider::SliderToMaximum);
    PlotWindow& window = plotWindow(frame);
    const LONG width = window.picture->width;
    const LONG height = window.picture->height;
    ASSERT_TRUE(waitUntil([&] {
        // The end of the range is picture less client: a picture 860 wide in a client 780 wide
        // scrolls to 80, which puts column 859 at the client's last x, 779.
        return window.view->horzPos.load() == width - client.width() &&
            window.view->vertPos.load() == height - client.height();
    })) << "scrolled to the top right: "
        << window.view->horzPos.load() << ", " << window.view->vertPos.load() << " of " << width << " x " << height
        << " in " << client.width() << " x " << client.height();
    const long double x = readoutValue(frame, QPoint(client.width() - 1, 0), POINTL{width - 1, height - 1}, "x");
    // readoutValue gives -1 when the expected readout never appears, so any value from zero up
    // means the pel was the right one.
    EXPECT_GE(x, 0.0L) << "the top right pel under the pointer";

    // Without the rulers the maximised window takes the whole client again.
    axesItem()->trigger();
    ASSERT_TRUE(waitUntil([&] { return !sub->bottomRuler()->isVisible(); }));
    ASSERT_TRUE(waitUntil([&] {
        RECTL now{};
        WinQueryWindowRect(clientOf(frame), &now);
        // The subwindow keeps its size while the model's client grows both ways, taking back the
        // room the rulers had.
        return sub->geometry() == whole && now.yTop > modelClient.yTop && now.xRight > modelClient.xRight;
    }));
}

} // namespace

namespace {

// The rulers widen the subwindow to the left of the client, so its title
// bar buttons lie further right than the frame's: a press on them is the
// pressed window's all the same, not that of the window behind.
TEST_F(RulerViewTest, MaximiseButtonMaximisesThePressedWindowOnTop)
{
    startApp();
    RECTL area{};
    WinQueryWindowRect(driver->mainClient(), &area);
    // Behind: a diagram that maximised covers the main client.
    HWND behind = openDiagram(new LogisticMapParams{.resolutionX = area.xRight + 60,
                                                    .resolutionY = area.yTop + 40,
                                                    .transientIterations = 20,
                                                    .plotIterations = 20});
    ASSERT_NE(behind, NULLHANDLE);
    // Turned on once, before the second diagram exists; the wait on that one's left ruler shows
    // that the setting reaches windows opened later.
    axesItem()->trigger();
    ASSERT_TRUE(waitUntil([&] { return subWindow(behind)->bottomRuler()->isVisible(); }));
    // Maximised through the router, since the title bar button is what the press further down
    // tests.
    ASSERT_TRUE(InputRouter::minMaxFrame(behind, SWP_MAXIMIZE));
    ASSERT_TRUE(waitUntil([&] { return subWindow(behind)->geometry() == QRect(0, 0, area.xRight, area.yTop); }));
    HWND front = openDiagram(
        new LogisticMapParams{.resolutionX = 240, .resolutionY = 180, .transientIterations = 20, .plotIterations = 20});
    ASSERT_NE(front, NULLHANDLE);
    PlotSubWindow* sub = subWindow(front);
    // The model must hold the rulers' room as well; until then the subwindow's left edge and the
    // frame's need not differ, and the press would prove little.
    ASSERT_TRUE(waitUntil([&] { return sub->leftRuler()->isVisible() && WinQueryRulerRoom(front).cx > 0; }));
    settle();

    const QPoint button = titleButton(sub, QStyle::SC_TitleBarMaxButton);
    QTest::mouseMove(sub, button);
    QTest::mouseClick(sub, Qt::LeftButton, Qt::NoModifier, button);
    ASSERT_TRUE(waitUntil([&] { return (WinQueryWindowULongStyle(front) & WS_MAXIMIZED) != 0; }));
    settle();
    EXPECT_EQ(WinQueryActiveWindow(driver->mainClient()), front);
    // Model and Qt keep separate stacking orders, and both are checked: the model lists its
    // topmost window first, Qt's StackingOrder lists it last.
    EXPECT_EQ(plotFrames().front(), front) << "the window behind came to the top in the model";
    QMdiArea* mdi = mainWindow()->clientArea();
    EXPECT_EQ(mdi->activeSubWindow(), sub);
    EXPECT_EQ(mdi->subWindowList(QMdiArea::StackingOrder).back(), sub);
}

} // namespace
