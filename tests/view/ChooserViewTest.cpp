// The function chooser with real Qt input: a double click on a finished
// diagram opens it with its upper-left corner at the pointer, and the Qt
// dialog covers the inside of the model's frame there.
#include <gtest/gtest.h>

#include <QTest>

#include "ViewFixture.h"
#include "calc/bifurcation/LogisticMapWindow.h"
#include "platform/dos/DosApi.h"
#include "platform/view/DialogMirror.h"
#include "platform/view/MainFrameWindow.h"
#include "platform/view/PlotSubWindow.h"
#include "platform/view/SurfaceWidget.h"
#include "platform/win/DialogApi.h"
#include "platform/win/WinApi.h"

namespace {

class ChooserViewTest : public ViewFixture {};

TEST_F(ChooserViewTest, OpensAtThePointer)
{
    startApp();
    LogisticMapParams params;
    params.resolutionX = 120;
    params.resolutionY = 100;
    beginThread(LogisticMapWindow::runWindowThread, 128000, new LogisticMapParams(params));
    ASSERT_TRUE(driver->waitDialog("", 30000));
    driver->press(DID_OK);
    // The window thread creates the frame in its own time, and front() needs a list that is not
    // empty.
    ASSERT_TRUE(waitUntil([&] { return !plotFrames().empty(); }));
    const HWND frame = plotFrames().front();
    ASSERT_TRUE(waitFinished(frame));
    SurfaceWidget* client = subWindow(frame)->client();
    // Qt points, with y counted down from the client's top. Two of them, so that a chooser opening
    // at one fixed place fails.
    for (const QPoint at : {QPoint(30, 40), QPoint(100, 10)}) {
        SCOPED_TRACE(testing::Message() << "double click at " << at.x() << "," << at.y());
        const QPoint inWindow = client->mapTo(mainWindow(), at);
        QTest::mouseMove(mainWindow()->windowHandle(), inWindow);
        settle();
        QTest::mouseDClick(mainWindow()->windowHandle(), Qt::LeftButton, {}, inWindow);
        ASSERT_TRUE(driver->waitDialog("Funktion wählen", 30000));
        settle();
        const HWND chooser = driver->activeDialog();
        const QRect placed = globalRectOf(chooser);
        EXPECT_EQ(placed.topLeft(), client->mapToGlobal(at));
        // FALSE asks for the client rectangle inside a given frame rectangle. Starting at 0,0
        // makes the result relative to the frame's lower-left corner, with y upwards.
        RECTL inner{0, 0, placed.width(), placed.height()};
        WinCalcFrameRect(chooser, &inner, FALSE);
        DialogMirror* shown = view->dialog(chooser);
        ASSERT_NE(shown, nullptr);
        // Qt's y runs downwards, so the top edge is the frame's bottom minus yTop. A frame at y
        // 200, 120 high, with inner y from 5 to 95 gives top 200 + 120 - 95 = 225 and height 90.
        EXPECT_EQ(shown->geometry(),
                  QRect(placed.x() + inner.xLeft, placed.y() + placed.height() - inner.yTop, inner.xRight - inner.xLeft,
                        inner.yTop - inner.yBottom));
        driver->press(DID_CANCEL);
        // The diagram is disabled while its chooser is open, so the next double click has to wait
        // until it has gone.
        ASSERT_TRUE(waitUntil([&] { return driver->openDialogs().empty(); }));
        settle();
    }
}

} // namespace
