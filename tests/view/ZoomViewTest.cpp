// Zooming in place with real Qt input: Ctrl + wheel over a diagram zooms
// around the pel under the pointer, the wheel alone does not, and Alt+Left
// brings back the first record with exactly its picture.
#include <gtest/gtest.h>

#include <vector>

#include <QApplication>
#include <QTest>
#include <QWheelEvent>

#include "ViewFixture.h"
#include "calc/bifurcation/LogisticMapWindow.h"
#include "platform/dos/DosApi.h"
#include "platform/gpi/GpiApi.h"
#include "platform/view/MainFrameWindow.h"
#include "platform/view/PlotSubWindow.h"
#include "platform/view/SurfaceWidget.h"
#include "platform/win/DialogApi.h"
#include "platform/win/WinApi.h"

namespace {

class ZoomViewTest : public ViewFixture {
protected:
    static LogisticMapWindow& windowOf(HWND frame)
    {
        return *static_cast<LogisticMapWindow*>(WinQueryWindowPtr(clientOf(frame), 0));
    }

    static std::vector<ULONG> pelsOf(const PlotPicture& picture)
    {
        std::vector<ULONG> pels;
        for (LONG y = 0; y < picture.height; ++y)
            for (LONG x = 0; x < picture.width; ++x)
                pels.push_back(gpiBitmapPel(picture.bitmap, x, y));
        return pels;
    }

    static void wheel(SurfaceWidget* client, QPoint at, Qt::KeyboardModifiers modifiers)
    {
        QWheelEvent turn(at, client->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton, modifiers,
                         Qt::NoScrollPhase, false);
        QApplication::sendEvent(client, &turn);
    }
};

TEST_F(ZoomViewTest, CtrlWheelZoomsAroundThePointerAndAltLeftGoesBack)
{
    startApp();
    LogisticMapParams first;
    first.lambdaMin = 2.8L;
    first.resolutionX = 120;
    first.resolutionY = 100;
    beginThread(LogisticMapWindow::runWindowThread, 128000, new LogisticMapParams(first));
    ASSERT_TRUE(driver->waitDialog("", 30000));
    driver->press(DID_OK);
    ASSERT_TRUE(waitUntil([&] { return !plotFrames().empty(); }));
    HWND frame = plotFrames().front();
    ASSERT_TRUE(waitFinished(frame));
    LogisticMapWindow& window = windowOf(frame);
    const std::vector<ULONG> firstPels = pelsOf(*window.picture);
    SurfaceWidget* client = subWindow(frame)->client();
    const QPoint at(30, 40);
    const long double px = at.x() + window.view->horzPos;
    const long double py = client->height() - 1 - at.y() + window.view->vertPos;

    wheel(client, at, Qt::NoModifier);
    settle();
    EXPECT_EQ(window.shownRecord()->lambdaMin, first.lambdaMin) << "the wheel alone does not zoom";

    wheel(client, at, Qt::ControlModifier);
    ASSERT_TRUE(waitUntil([&] { return window.shownRecord()->lambdaMin != first.lambdaMin; }));
    ASSERT_TRUE(waitFinished(frame));
    const LogisticMapParams zoomed = *window.shownRecord();
    auto lambdaAt = [px](const LogisticMapParams& p) {
        return p.lambdaMin + (px / p.resolutionX) * (p.lambdaMax - p.lambdaMin);
    };
    auto xAt = [py](const LogisticMapParams& p) { return p.clipFrom + (py / p.resolutionY) * (p.clipTo - p.clipFrom); };
    EXPECT_NEAR(static_cast<double>(lambdaAt(zoomed)), static_cast<double>(lambdaAt(first)), 1e-15);
    EXPECT_NEAR(static_cast<double>(xAt(zoomed)), static_cast<double>(xAt(first)), 1e-15);
    EXPECT_NEAR(static_cast<double>(zoomed.lambdaMax - zoomed.lambdaMin),
                static_cast<double>((first.lambdaMax - first.lambdaMin) / 2), 1e-15);
    EXPECT_NE(pelsOf(*window.picture), firstPels);

    QTest::keyClick(mainWindow(), Qt::Key_Left, Qt::AltModifier);
    ASSERT_TRUE(waitUntil([&] { return window.shownRecord()->lambdaMin == first.lambdaMin; }));
    ASSERT_TRUE(waitFinished(frame));
    EXPECT_EQ(window.shownRecord()->clipTo, first.clipTo);
    EXPECT_EQ(pelsOf(*window.picture), firstPels);
}

} // namespace
