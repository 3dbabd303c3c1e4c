// Cost of the Qt view while a thread draws on a live window: a drawing
// thread sets every pel of a 1000 x 1000 window surface with GpiSetPel,
// once with no view attached and once with the view showing the window.
// Reports the drawing time of both (the best of several interleaved runs,
// which is least disturbed by the rest of the machine) and how late
// a 10 ms timer in the GUI thread fired at worst while the view was
// attached. Exits with 1 when the view costs more than 20 % or the timer
// was ever more than 50 ms late.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include "platform/dos/DosApi.h"
#include "platform/gpi/GpiApi.h"
#include "platform/view/DesktopView.h"
#include "platform/view/SystemMetrics.h"
#include "platform/win/Desktop.h"
#include "platform/win/WinApi.h"

namespace {

constexpr LONG PICTURE = 1000;
constexpr int RUNS = 9;
constexpr int TICK_MS = 10;
constexpr double COST_GOAL = 0.20;
constexpr double LATENESS_GOAL_MS = 50.0;

enum class ViewMode { Detached, Attached };

// What the GUI thread and the drawing thread share for one run.
struct DrawingRun {
    std::atomic<int> ready{0};
    std::atomic<int> go{0};
    std::atomic<int> done{0};
    double drawSeconds = 0;
    QEventLoop* loop = nullptr;
};

struct RunResult {
    double drawSeconds;
    double latestTickMs;
};

MRESULT clientProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    if (msg == WM_PAINT) {
        WinEndPaint(WinBeginPaint(hwnd, NULLHANDLE, nullptr));
        return nullptr;
    }
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

// Opens a frame whose client is PICTURE x PICTURE pels.
HWND openFrame(HAB hab, HWND* client)
{
    WinRegisterClass(hab, "ViewBenchClient", clientProc, 0, 0);
    ULONG flags = FCF_TITLEBAR | FCF_SYSMENU | FCF_SIZEBORDER;
    HWND frame = WinCreateStdWindow(HWND_DESKTOP, 0, &flags, "ViewBenchClient", "ViewBench", 0, NULLHANDLE, 0,
                                    client);
    RECTL rect{0, 0, PICTURE, PICTURE};
    WinCalcFrameRect(frame, &rect, TRUE);
    WinSetWindowPos(frame, HWND_TOP, 0, 0, rect.xRight - rect.xLeft, rect.yTop - rect.yBottom,
                    SWP_SIZE | SWP_MOVE | SWP_SHOW | SWP_ACTIVATE);
    return frame;
}

// The drawing thread: sets every pel, row by row, in two colours.
void drawingThread(void* argument)
{
    auto* run = static_cast<DrawingRun*>(argument);
    HAB hab = WinInitialize(0);
    HMQ hmq = WinCreateMsgQueue(hab, 0);
    HWND client = NULLHANDLE;
    HWND frame = openFrame(hab, &client);
    HPS hps = WinGetPS(client);
    run->ready = 1;
    while (run->go == 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    auto start = std::chrono::steady_clock::now();
    for (LONG y = 0; y < PICTURE; ++y) {
        GpiSetColor(hps, y % 2 ? CLR_BLACK : CLR_RED);
        for (LONG x = 0; x < PICTURE; ++x) {
            POINTL pel{x, y};
            GpiSetPel(hps, &pel);
        }
    }
    run->drawSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    WinReleasePS(hps);
    WinDestroyWindow(frame);
    WinDestroyMsgQueue(hmq);
    WinTerminate(hab);
    run->done = 1;
    QMetaObject::invokeMethod(run->loop, "quit", Qt::QueuedConnection);
}

void pump(int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// One drawing, with the GUI thread running its event loop and a 10 ms timer.
RunResult runOnce(ViewMode mode, const SystemMetrics& metrics)
{
    metrics.prepareDesktop();
    DesktopView view;
    if (mode == ViewMode::Attached)
        view.attach();
    QEventLoop loop;
    DrawingRun run;
    run.loop = &loop;
    TID tid = beginThread(drawingThread, 1024 * 1024, &run);
    while (run.ready == 0)
        pump(1);
    pump(100);
    QElapsedTimer clock;
    qint64 lastTick = 0;
    qint64 latest = 0;
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    tick.setInterval(TICK_MS);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        qint64 now = clock.nsecsElapsed();
        latest = std::max(latest, now - lastTick - TICK_MS * 1000000LL);
        lastTick = now;
    });
    clock.start();
    tick.start();
    run.go = 1;
    if (run.done == 0)
        loop.exec();
    tick.stop();
    DosWaitThread(&tid, DCWW_WAIT);
    pump(3 * DesktopView::FRAME_MS);
    view.detach();
    return RunResult{run.drawSeconds, latest / 1e6};
}

double best(const std::vector<double>& values)
{
    return *std::min_element(values.begin(), values.end());
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    SystemMetrics metrics = SystemMetrics::measure();
    std::vector<double> detached;
    std::vector<double> attached;
    double latestTick = 0;
    for (int i = 0; i < RUNS; ++i) {
        detached.push_back(runOnce(ViewMode::Detached, metrics).drawSeconds);
        RunResult shown = runOnce(ViewMode::Attached, metrics);
        attached.push_back(shown.drawSeconds);
        latestTick = std::max(latestTick, shown.latestTickMs);
    }
    double without = best(detached);
    double with = best(attached);
    double cost = with / without - 1.0;
    std::printf("GpiSetPel on every pel of a %d x %d live window surface (best of %d runs)\n", PICTURE, PICTURE,
                RUNS);
    std::printf("  no view attached: %8.3f s  (%.0f ns a pel)\n", without, without * 1e9 / (PICTURE * PICTURE));
    std::printf("  view attached:    %8.3f s  (%.0f ns a pel)  %+.1f %%  (goal: at most %+.0f %%)\n", with,
                with * 1e9 / (PICTURE * PICTURE), cost * 100, COST_GOAL * 100);
    std::printf("  10 ms GUI timer with the view attached: at worst %.1f ms late  (goal: at most %.0f ms)\n",
                latestTick, LATENESS_GOAL_MS);
    Desktop::instance().reset(1024, 768);
    return cost <= COST_GOAL && latestTick <= LATENESS_GOAL_MS ? 0 : 1;
}
