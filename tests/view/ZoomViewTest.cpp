// Zooming in place with real Qt input: Ctrl + wheel over a diagram zooms
// around the pel under the pointer, the wheel alone does not, and Alt+Left
// typed in the plot window brings back the first record with exactly its
// picture. The window fits its picture (no scroll bars), and each picture
// computed in place is the one shown.
#include <gtest/gtest.h>

#include <vector>

#include <QApplication>
#include <QImage>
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
    settle();
    auto shown = [client] { return client->grab().toImage(); };
    // The view paints a finished picture in its own time: wait for its ink.
    ASSERT_TRUE(waitUntil([&] {
        const QImage image = shown();
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixel(x, y) != qRgb(255, 255, 255))
                    return true;
        return false;
    }));
    const QImage firstShown = shown();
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
    EXPECT_TRUE(waitUntil([&] { return shown() != firstShown; }, 10000)) << "the zoomed picture is not shown";

    // A key typed in the plot window goes to its widget first.
    QTest::keyClick(client, Qt::Key_Left, Qt::AltModifier);
    ASSERT_TRUE(waitUntil([&] { return window.shownRecord()->lambdaMin == first.lambdaMin; }));
    ASSERT_TRUE(waitFinished(frame));
    EXPECT_EQ(window.shownRecord()->clipTo, first.clipTo);
    EXPECT_EQ(pelsOf(*window.picture), firstPels);
    EXPECT_TRUE(waitUntil([&] { return shown() == firstShown; }, 10000)) << "the first picture is not shown again";
}

} // namespace
