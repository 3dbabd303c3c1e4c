#include "ViewFixture.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QScreen>
#include <QStyleOptionTitleBar>
#include <QTimer>

#include "platform/gpi/GpiApi.h"
#include "platform/input/InputRouter.h"
#include "platform/view/MainFrameWindow.h"
#include "platform/view/PlotSubWindow.h"
#include "platform/view/SurfaceWidget.h"
#include "platform/view/SystemMetrics.h"
#include "platform/win/WinApi.h"
#include "shell/VorlixApplication.h"

#if defined(__SANITIZE_ADDRESS__)
// Qt's font set-up keeps fontconfig's caches for the life of the process.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig\n";
}
#endif

#if defined(__SANITIZE_THREAD__)
// Qt is not built for the thread sanitizer: it cannot see the locks with
// which Qt hands events from the model's threads to the GUI thread.
extern "C" const char* __tsan_default_suppressions()
{
    return "race:libQt6Core.so\nrace:libQt6Gui.so\nrace:libQt6Widgets.so\nrace:QtPrivate::QSlotObject\n"
           "race:QtPrivate::FunctorCall\n";
}
#endif

namespace {

// One QApplication for the whole test program, made on first use on the
// main thread, with the offscreen platform, no desktop theme and Qt's own
// dialogs.
void ensureApplication()
{
    if (QApplication::instance())
        return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qunsetenv("QT_QPA_PLATFORMTHEME");
    QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    static int argc = 1;
    static char name[] = "test_view";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);
}

}  // namespace

void ViewFixture::SetUp()
{
    ensureApplication();
    TestPatternWindow::jobsReleased = 0;
    driver = std::make_unique<HeadlessDriver>(VorlixApplication::entry());
    view = std::make_unique<DesktopView>();
    host = std::make_unique<ApplicationHost>(VorlixApplication::entry());
}

void ViewFixture::TearDown()
{
    endApplication();
    view->detach();
    view.reset();
    host.reset();
    EXPECT_TRUE(waitUntil([] { return QApplication::topLevelWidgets().isEmpty(); })) << "a widget was left behind";
    driver->endApplication();
    EXPECT_EQ(driver->leftovers(), "");
    EXPECT_EQ(gpiLiveObjects(), 0) << "a graphics object was left behind";
    driver.reset();
}

// Closes the application as a user would, answering its message boxes.
void ViewFixture::endApplication()
{
    if (!started_)
        return;
    for (int attempt = 0; attempt < 50 && host->ended() == false; ++attempt) {
        for (HWND box : driver->messageBoxes())
            InputRouter::answerMessageBox(box, 0);
        InputRouter::closeFrame(driver->mainFrame());
        waitUntil([this] { return host->ended(); }, 1000);
    }
    EXPECT_TRUE(host->ended()) << "the application did not end";
    pump(2 * DesktopView::FRAME_MS);
}

void ViewFixture::startApp()
{
    SystemMetrics::measure().prepareDesktop();
    view->attach();
    ASSERT_TRUE(host->start());
    started_ = true;
    ASSERT_TRUE(waitUntil([this] { return mainWindow() && mainWindow()->isVisible(); }));
    settle();
}

bool ViewFixture::waitUntil(const std::function<bool()>& condition, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    for (;;) {
        if (condition())
            return true;
        if (timer.elapsed() >= timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
}

void ViewFixture::pump(int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// The model first; then three frames of the view, counted by a timer of
// the test's own on the view's thread rather than by the clock, so that a
// starved machine still gives the view its frames.
void ViewFixture::settle()
{
    waitUntil([this] { return driver->waitIdle(200); }, 30000);
    QTimer frame;
    frame.setSingleShot(true);
    for (int i = 0; i < 3; ++i) {
        frame.start(DesktopView::FRAME_MS);
        waitUntil([&] { return !frame.isActive(); });
    }
}

HWND ViewFixture::openPattern(const TestPatternParams& params)
{
    std::size_t before = plotFrames().size();
    TestPatternWindow::open(params);
    if (!waitUntil([&] { return plotFrames().size() == before + 1 && subWindow(plotFrames().front()); }))
        return NULLHANDLE;
    settle();
    return plotFrames().front();
}

bool ViewFixture::waitFinished(HWND frame)
{
    bool done = waitUntil([&] {
        auto* window = static_cast<PlotWindow*>(WinQueryWindowPtr(clientOf(frame), 0));
        return window && window->picture->finished == 1;
    });
    settle();
    return done;
}

MainFrameWindow* ViewFixture::mainWindow() const
{
    return view->mainWindow();
}

PlotSubWindow* ViewFixture::subWindow(HWND frame) const
{
    return view->plotWindow(frame);
}

std::vector<HWND> ViewFixture::plotFrames()
{
    return driver->children(driver->mainClient());
}

HWND ViewFixture::clientOf(HWND frame)
{
    return WinWindowFromID(frame, FID_CLIENT);
}

QRect ViewFixture::globalRectOf(HWND hwnd) const
{
    RECTL rect{};
    WinQueryWindowRect(hwnd, &rect);
    POINTL origin{0, 0};
    WinMapWindowPoints(hwnd, HWND_DESKTOP, &origin, 1);
    QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    LONG desktopCy = WinQuerySysValue(HWND_DESKTOP, SV_CYSCREEN);
    return QRect(screen.x() + origin.x, screen.y() + desktopCy - (origin.y + rect.yTop), rect.xRight, rect.yTop);
}

QImage ViewFixture::grabScreen() const
{
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
}

QPoint ViewFixture::titleButton(PlotSubWindow* sub, QStyle::SubControl button)
{
    QStyleOptionTitleBar bar;
    bar.initFrom(sub);
    bar.titleBarFlags = sub->windowFlags();
    bar.titleBarState = sub->windowState();
    bar.subControls = QStyle::SC_All;
    bar.rect = QRect(0, 0, sub->width(), sub->style()->pixelMetric(QStyle::PM_TitleBarHeight, &bar, sub));
    return sub->style()->subControlRect(QStyle::CC_TitleBar, &bar, button, sub).center();
}
