// The main window's status bar as the user sees it: a label with the
// model's status text and a progress bar with the active plot window's
// progress, hidden while there is none; a real pointer over a diagram
// shows its readout; the bar sits below the client, which keeps the
// model's size.
#include <gtest/gtest.h>

#include <QLabel>
#include <QProgressBar>
#include <QTest>

#include "ViewFixture.h"
#include "calc/bifurcation/BifurcationReadout.h"
#include "calc/bifurcation/LogisticMapWindow.h"
#include "platform/dos/DosApi.h"
#include "platform/view/MainClientArea.h"
#include "platform/view/MainFrameWindow.h"
#include "platform/view/PlotSubWindow.h"
#include "platform/view/StatusBarMirror.h"
#include "platform/view/SurfaceWidget.h"
#include "platform/win/DialogApi.h"
#include "platform/win/StatusLine.h"
#include "platform/win/WinApi.h"

namespace {

class StatusBarViewTest : public ViewFixture {
protected:
    StatusBarMirror* bar() const { return mainWindow()->status(); }
    QString label() const { return bar()->readout()->text(); }
    bool progressShown() const { return bar()->progress()->isVisible(); }
    int progressValue() const { return bar()->progress()->value(); }
};

TEST_F(StatusBarViewTest, ShowsTheModelsTextAndTheActiveWindowsProgress)
{
    startApp();
    EXPECT_TRUE(bar()->isVisible());
    EXPECT_EQ(label(), QString());
    EXPECT_FALSE(progressShown());
    WinSetStatusText(driver->mainFrame(), "c = 0.25 - 0.50i");
    EXPECT_TRUE(waitUntil([&] { return label() == QStringLiteral("c = 0.25 - 0.50i"); }));
    TestPatternParams params;
    params.width = 120;
    params.height = 90;
    HWND frame = openPattern(params);
    ASSERT_NE(frame, NULLHANDLE);
    ASSERT_TRUE(waitFinished(frame));
    WinSetStatusProgress(frame, 42);
    EXPECT_TRUE(waitUntil([&] { return progressShown() && progressValue() == 42; }));
    WinSetStatusProgress(frame, 43);
    EXPECT_TRUE(waitUntil([&] { return progressValue() == 43; }));
    WinSetStatusProgress(frame, STATUS_NO_PROGRESS);
    EXPECT_TRUE(waitUntil([&] { return !progressShown(); }));
    WinSetStatusText(driver->mainFrame(), "");
    EXPECT_TRUE(waitUntil([&] { return label().isEmpty(); }));
}

// A note shows over the text until its time is up, then the text again,
// without the model telling the view.
TEST_F(StatusBarViewTest, NoteShowsUntilItsTimeIsUp)
{
    startApp();
    WinSetStatusText(driver->mainFrame(), "c = 0.25 - 0.50i");
    WinSetStatusNote(driver->mainFrame(), "exists: choose another name", 300);
    EXPECT_TRUE(waitUntil([&] { return label() == QStringLiteral("exists: choose another name"); }));
    EXPECT_TRUE(waitUntil([&] { return label() == QStringLiteral("c = 0.25 - 0.50i"); })) << label().toStdString();
}

// The bar lies below the client, and the client keeps the model's size.
TEST_F(StatusBarViewTest, BarLiesBelowTheModelsClient)
{
    startApp();
    MainClientArea* area = mainWindow()->clientArea();
    RECTL client{};
    WinQueryWindowRect(driver->mainClient(), &client);
    EXPECT_EQ(area->height(), client.yTop);
    EXPECT_EQ(area->width(), client.xRight);
    EXPECT_EQ(globalRectOf(driver->mainClient()), QRect(area->mapToGlobal(QPoint(0, 0)), area->size()));
    EXPECT_GE(bar()->mapTo(mainWindow(), QPoint(0, 0)).y(), area->mapTo(mainWindow(), QPoint(0, area->height())).y());
}

// A Qt pointer move over a finished diagram reaches the model, whose
// readout the label shows: the pel under the pointer, rows counted from
// the bottom of the client.
TEST_F(StatusBarViewTest, PointerOverADiagramShowsItsReadout)
{
    startApp();
    beginThread(LogisticMapWindow::runWindowThread, 128000, new LogisticMapParams());
    ASSERT_TRUE(driver->waitDialog("", 30000));
    driver->press(DID_OK);
    ASSERT_TRUE(waitUntil([&] { return !plotFrames().empty(); }));
    HWND frame = plotFrames().front();
    ASSERT_TRUE(waitFinished(frame));
    auto* window = static_cast<PlotWindow*>(WinQueryWindowPtr(clientOf(frame), 0));
    const BifurcationInput input = static_cast<LogisticMapJob*>(window->job)->input;
    SurfaceWidget* client = subWindow(frame)->client();
    const QPoint at(30, 40);
    const std::string expected = bifurcationReadout(input, at.x() + window->view->horzPos,
                                                    client->height() - 1 - at.y() + window->view->vertPos);
    QTest::mouseMove(mainWindow()->windowHandle(), client->mapTo(mainWindow(), at));
    EXPECT_TRUE(waitUntil([&] { return label() == QString::fromStdString(expected); })) << label().toStdString();
    EXPECT_TRUE(expected.starts_with("lambda = ")) << expected;
    // Off the client onto the window's own title bar, which Qt draws: the
    // model hears that the pointer left, and the readout goes.
    QTest::mouseMove(mainWindow()->windowHandle(), subWindow(frame)->mapTo(mainWindow(), QPoint(40, 6)));
    EXPECT_TRUE(waitUntil([&] { return label().isEmpty(); })) << label().toStdString();
}

} // namespace
