// A window that draws a large picture while it is computed answers the
// user at once: its close button, its system menu and its popup menu act
// while the picture is drawn, not when it is done, and its title follows
// the model's progress.
#include <gtest/gtest.h>

#include <functional>

#include <QAction>
#include <QContextMenuEvent>
#include <QMenu>
#include <QStyle>
#include <QTest>

#include "ViewFixture.h"
#include "calc/mandelbrot/MandelbrotWindow.h"
#include "platform/dos/DosApi.h"
#include "platform/input/InputRouter.h"
#include "platform/view/DesktopView.h"
#include "platform/view/PlotSubWindow.h"
#include "platform/view/SurfaceWidget.h"
#include "platform/win/WinApi.h"
#include "plot/PlotPicture.h"
#include "plot/PlotWindow.h"

namespace {

// Far more than the test lasts: at this size and depth the picture takes
// many seconds on every core.
constexpr std::int32_t SIDE = 4000;
constexpr std::int32_t ITERATIONS = 2000000;
// Long enough for any close that does not wait for the calculation, far
// shorter than the calculation.
constexpr int ANSWER_MS = 10000;

class LiveCloseViewTest : public ViewFixture {
protected:
    // Opens a live Mandelbrot picture through its dialog, maximises its
    // window so that the whole main client is drawn, and lets it draw.
    HWND openLivePicture()
    {
        auto* record = new MandelbrotParams();
        record->iterations = ITERATIONS;
        record->resolutionX = SIDE;
        record->resolutionY = SIDE;
        record->drawWhileComputing = 1;
        beginThread(MandelbrotWindow::runWindowThread, 128000, record);
        if (!waitUntil([&] { return driver->activeDialog() != NULLHANDLE; }))
            return NULLHANDLE;
        settle();
        InputRouter::pressButton(WinWindowFromID(driver->activeDialog(), DID_OK));
        if (!waitUntil([&] { return driver->noDialog() && plotFrames().size() == 1; }))
            return NULLHANDLE;
        HWND frame = plotFrames().front();
        InputRouter::minMaxFrame(frame, SWP_MAXIMIZE);
        if (!waitUntil([&] { return subWindow(frame) && subWindow(frame)->client() && calculating(frame); }))
            return NULLHANDLE;
        pump(500);
        return frame;
    }

    static bool calculating(HWND frame)
    {
        auto* window = static_cast<PlotWindow*>(WinQueryWindowPtr(clientOf(frame), 0));
        return window && window->picture && window->picture->live == 1 && window->picture->finished == 0;
    }

    // Waits until the frame is gone from the model and its subwindow from
    // the view.
    bool waitGone(HWND frame)
    {
        return waitUntil([&] { return plotFrames().empty() && view->plotWindow(frame) == nullptr; }, ANSWER_MS);
    }
};

QAction* systemMenuItem(PlotSubWindow* sub, const QString& text)
{
    for (QAction* action : sub->systemMenu()->actions()) {
        if (action->text() == text)
            return action;
    }
    return nullptr;
}

// The close button and the system menu's Close close the window while its
// picture is drawn.
TEST_F(LiveCloseViewTest, ClosesWhileDrawing)
{
    struct Case {
        const char* how;
        std::function<void(PlotSubWindow*)> close;
    };
    const Case cases[] = {
        {"close button",
         [](PlotSubWindow* sub) {
             QPoint button = titleButton(sub, QStyle::SC_TitleBarCloseButton);
             QTest::mouseMove(sub, button);
             QTest::mouseClick(sub, Qt::LeftButton, Qt::NoModifier, button);
         }},
        {"system menu", [](PlotSubWindow* sub) { systemMenuItem(sub, "&Close")->trigger(); }},
    };
    startApp();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        HWND frame = openLivePicture();
        ASSERT_NE(frame, NULLHANDLE);
        PlotSubWindow* sub = subWindow(frame);
        ASSERT_TRUE(calculating(frame));
        ASSERT_NE(systemMenuItem(sub, "&Close"), nullptr);
        c.close(sub);
        EXPECT_TRUE(waitGone(frame)) << "still open: " << driver->text(frame);
        if (!plotFrames().empty())
            InputRouter::closeFrame(frame);
        ASSERT_TRUE(waitUntil([&] { return plotFrames().empty(); }, 120000));
    }
}

// While the picture is drawn the title shows the model's progress, the
// popup menu opens on a right click and its Info opens the dialog of the
// picture's values.
TEST_F(LiveCloseViewTest, AnswersItsPopupWhileDrawing)
{
    startApp();
    HWND frame = openLivePicture();
    ASSERT_NE(frame, NULLHANDLE);
    PlotSubWindow* sub = subWindow(frame);
    EXPECT_TRUE(waitUntil(
        [&] {
            return sub->windowTitle().toStdString() == driver->text(frame) &&
                driver->text(frame).find('%') != std::string::npos;
        },
        ANSWER_MS))
        << sub->windowTitle().toStdString() << " / " << driver->text(frame);

    SurfaceWidget* client = sub->client();
    QPoint at = client->rect().center();
    QContextMenuEvent press(QContextMenuEvent::Mouse, at, client->mapToGlobal(at));
    QApplication::sendEvent(client, &press);
    ASSERT_TRUE(waitUntil([&] { return view->popupMenu() && view->popupMenu()->isVisible(); }, ANSWER_MS));
    QMenu* menu = view->popupMenu();
    QAction* info = nullptr;
    for (QAction* action : menu->actions()) {
        if (action->text() == QStringLiteral("&Info"))
            info = action;
    }
    ASSERT_NE(info, nullptr);
    // Qt hides the menu first and then reports the chosen item.
    menu->hide();
    info->trigger();
    HWND dialog = NULLHANDLE;
    EXPECT_TRUE(waitUntil(
        [&] {
            dialog = driver->activeDialog();
            return dialog != NULLHANDLE && view->dialog(dialog) != nullptr;
        },
        ANSWER_MS));
    EXPECT_TRUE(calculating(frame)) << "the picture was done before the popup answered";
    if (dialog)
        InputRouter::selectSystemMenuItem(dialog, SC_CLOSE);
    ASSERT_TRUE(waitUntil([&] { return driver->noDialog(); }, ANSWER_MS));
    InputRouter::closeFrame(frame);
    EXPECT_TRUE(waitGone(frame));
    ASSERT_TRUE(waitUntil([&] { return plotFrames().empty(); }, 120000));
}

} // namespace
