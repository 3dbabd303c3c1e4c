// Responsiveness of the program while every core calculates: the real
// application runs headless beside the Qt view (offscreen by default) and
// computes three large bifurcation diagrams at once, each in its own window
// and all of them on the worker pool, in a few rounds. Meanwhile a 10 ms timer runs in the
// GUI thread. Reports how late that timer fired at worst, side by side
// with how late it fired while the application stood idle for as long
// (what the machine's other load alone costs), and for each calculating
// window closed in turn how long the close took: until the close input
// returned, until the frame was gone from the window model and until every
// window thread was idle again. Exits with 1 when the timer was ever more
// than 50 ms late while calculating or a frame took more than 50 ms to go,
// with 2 when the run itself went wrong (a calculation ended before its
// close).
//
// Then a live picture: a 4000 x 4000 Mandelbrot set drawn while it is
// computed, in a maximised window, beside two of the diagrams. After 3 s
// the subwindow's close button is clicked (mouse events sent to the Qt
// subwindow, as a click arrives); reported are the milliseconds until the
// GUI thread handled the click, until the frame was gone from the window
// model and until the subwindow was gone from the view, and the GUI timer's
// lateness while the picture was drawn. That close must take at most
// 100 ms (exit 1 otherwise).
//
//     vorlix_responsiveness_bench [TRANSIENT [PLOT [SIDE [ROUNDS]]]]
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QTimer>

#include "platform/input/InputRouter.h"
#include "platform/testing/HeadlessDriver.h"
#include "platform/view/DesktopView.h"
#include "platform/view/PlotSubWindow.h"
#include "scenario/AppInspector.h"
#include "scenario/ScenarioWindowClasses.h"
#include "shell/VorlixApplication.h"

namespace {

constexpr int WINDOWS = 3;
constexpr int TICK_MS = 10;
constexpr double LATENESS_GOAL_MS = 50.0;
constexpr double CLOSE_GOAL_MS = 50.0;
// Full load before the first close, and between two closes.
constexpr int LOADED_MS = 1500;
constexpr int BETWEEN_CLOSES_MS = 300;
// The live picture: its side and iterations, how long it is drawn before
// its close button is clicked, and how long that close may take.
constexpr const char* LIVE_SIDE = "4000";
constexpr const char* LIVE_ITERATIONS = "2000000";
constexpr int LIVE_DIAGRAMS = 2;
constexpr int LIVE_DRAWN_MS = 3000;
constexpr double LIVE_CLOSE_GOAL_MS = 100.0;

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

struct Workload {
    std::string transient = "20000000";
    std::string plot = "2000";
    std::string side = "2000";
    int rounds = 3;
};

// One calculating window closed: milliseconds until the close input
// returned, until the frame was gone, until every window thread was idle.
struct CloseTimes {
    double returned = 0;
    double gone = 0;
    double idle = 0;
    int stillCalculating = 0;
};

// The live picture's close: milliseconds from the driver's request of the
// click until the GUI thread sent it, until the frame was gone from the
// model, until the subwindow was gone from the view.
struct LiveClose {
    double clicked = -1;
    double gone = -1;
    double viewGone = -1;
};

struct Outcome {
    std::vector<CloseTimes> closes;
    LiveClose live;
    std::string error;
};

enum class Phase { Starting, Idle, Calculating, Live, Ending };

// What the GUI thread and the driver thread share.
struct Shared {
    std::atomic<Phase> phase{Phase::Starting};
    DesktopView* view = nullptr;
    // Nanoseconds on Clock when the GUI thread sent the click and when the
    // subwindow was destroyed; 0 until then.
    std::atomic<std::int64_t> clickedAt{0};
    std::atomic<std::int64_t> viewGoneAt{0};
    Outcome outcome;
};

std::int64_t nowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count();
}

double msBetween(std::int64_t from, std::int64_t to)
{
    return static_cast<double>(to - from) / 1e6;
}

// The plot window that appeared since KNOWN was taken, if any.
std::optional<PlotWindowInfo> newWindow(AppInspector& inspector, const std::set<HWND>& known)
{
    for (const PlotWindowInfo& window : inspector.plotWindows())
        if (!known.count(window.frame))
            return window;
    return std::nullopt;
}

// True once the window's calculation has made its picture and until it
// has finished it.
bool calculating(AppInspector& inspector, HWND frame)
{
    std::optional<PictureInfo> picture = inspector.picture(frame);
    return picture && picture->width > 0 && !picture->finished;
}

// Opens a window of CLASSNAME with SETTINGS through the OK of its dialog
// titled DIALOGTITLE; its frame, or nothing.
std::optional<HWND> openWindow(HeadlessDriver& driver, AppInspector& inspector, const std::string& className,
                               const std::string& dialogTitle, const std::vector<FieldSetting>& settings,
                               std::string& error)
{
    std::set<HWND> known;
    for (const PlotWindowInfo& window : inspector.plotWindows())
        known.insert(window.frame);
    OpenResult opened = ScenarioWindowClasses::application().open(className, settings);
    error = opened.error;
    std::optional<PlotWindowInfo> window;
    if (opened.error.empty() && driver.waitIdle() && driver.waitDialog(dialogTitle) && driver.press(1))
        window = newWindow(inspector, known);
    if (!window && error.empty())
        error = "(its dialog's OK opened no window)";
    if (!window)
        return std::nullopt;
    return window->frame;
}

// Opens COUNT diagrams and starts their calculations; the frames, or an
// error in OUTCOME.
std::vector<HWND> startDiagrams(HeadlessDriver& driver, AppInspector& inspector, const Workload& work, int count,
                                Outcome& outcome)
{
    std::vector<HWND> frames;
    for (int i = 0; i < count; ++i) {
        std::string error;
        std::optional<HWND> frame = openWindow(driver, inspector, "LogisticMapWindow", "",
                                               {{"resolutionX", work.side},
                                                {"resolutionY", work.side},
                                                {"transientIterations", work.transient},
                                                {"plotIterations", work.plot}},
                                               error);
        if (!frame) {
            outcome.error = "window " + std::to_string(i + 1) + " did not start its calculation " + error;
            return frames;
        }
        frames.push_back(*frame);
        driver.resize(*frame, 600, 450);
    }
    return frames;
}

// Opens the windows and starts their calculations; the frames, or an
// error in OUTCOME.
std::vector<HWND> startCalculations(HeadlessDriver& driver, AppInspector& inspector, const Workload& work,
                                    Outcome& outcome)
{
    std::vector<HWND> frames = startDiagrams(driver, inspector, work, WINDOWS, outcome);
    if (!outcome.error.empty())
        return frames;
    bool allRunning = driver.waitFor(
        [&] {
            return std::all_of(frames.begin(), frames.end(), [&](HWND f) { return calculating(inspector, f); });
        },
        60000);
    if (!allRunning)
        outcome.error = "the three calculations did not all run at once";
    return frames;
}

// Closes FRAME while it calculates and times it.
std::optional<CloseTimes> closeCalculating(HeadlessDriver& driver, AppInspector& inspector, HWND frame,
                                           const std::vector<HWND>& frames)
{
    if (!calculating(inspector, frame))
        return std::nullopt;
    CloseTimes times;
    times.stillCalculating = static_cast<int>(
        std::count_if(frames.begin(), frames.end(), [&](HWND f) { return calculating(inspector, f); }));
    const Clock::time_point start = Clock::now();
    InputRouter::closeFrame(frame);
    times.returned = msSince(start);
    while (inspector.exists(frame) && msSince(start) < 60000)
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    times.gone = msSince(start);
    driver.waitIdle();
    times.idle = msSince(start);
    return times;
}

// On the GUI thread: a click on the close button of FRAME's subwindow,
// the pointer first moved onto it as a real click does; notes when the
// subwindow is destroyed.
void clickCloseButton(Shared& shared, HWND frame)
{
    PlotSubWindow* sub = shared.view->plotWindow(frame);
    if (!sub)
        return;
    QObject::connect(sub, &QObject::destroyed, [&shared] { shared.viewGoneAt = nowNs(); });
    QStyleOptionTitleBar bar;
    bar.initFrom(sub);
    bar.titleBarFlags = sub->windowFlags();
    bar.titleBarState = sub->windowState();
    bar.subControls = QStyle::SC_All;
    bar.rect = QRect(0, 0, sub->width(), sub->style()->pixelMetric(QStyle::PM_TitleBarHeight, &bar, sub));
    QPointF at = sub->style()->subControlRect(QStyle::CC_TitleBar, &bar, QStyle::SC_TitleBarCloseButton, sub).center();
    QPointF global = sub->mapToGlobal(at);
    QMouseEvent move(QEvent::MouseMove, at, global, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(sub, &move);
    shared.clickedAt = nowNs();
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(sub, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(sub, &release);
}

// The live picture beside two diagrams, drawn for a while and then closed
// by its close button.
void driveLive(Shared& shared, HeadlessDriver& driver, AppInspector& inspector, const Workload& work)
{
    Outcome& outcome = shared.outcome;
    shared.phase = Phase::Starting;
    std::vector<HWND> diagrams = startDiagrams(driver, inspector, work, LIVE_DIAGRAMS, outcome);
    std::string error;
    std::optional<HWND> live = outcome.error.empty()
        ? openWindow(driver, inspector, "MandelbrotWindow", "Mandelbrotmenge",
                     {{"resolutionX", LIVE_SIDE}, {"resolutionY", LIVE_SIDE}, {"iterations", LIVE_ITERATIONS}}, error)
        : std::nullopt;
    if (outcome.error.empty() && !live)
        outcome.error = "the live picture did not start " + error;
    if (live) {
        InputRouter::minMaxFrame(*live, SWP_MAXIMIZE);
        bool running = driver.waitFor([&] { return calculating(inspector, *live); }, 60000);
        shared.phase = Phase::Live;
        std::this_thread::sleep_for(std::chrono::milliseconds(LIVE_DRAWN_MS));
        if (!running || !calculating(inspector, *live)) {
            outcome.error = "the live picture ended before its close: give more iterations";
        } else {
            const std::int64_t start = nowNs();
            HWND frame = *live;
            QMetaObject::invokeMethod(
                shared.view, [&shared, frame] { clickCloseButton(shared, frame); }, Qt::QueuedConnection);
            while ((inspector.exists(frame) || shared.viewGoneAt == 0) && msBetween(start, nowNs()) < 60000) {
                if (!inspector.exists(frame) && outcome.live.gone < 0)
                    outcome.live.gone = msBetween(start, nowNs());
                std::this_thread::sleep_for(std::chrono::microseconds(100));
            }
            if (outcome.live.gone < 0 && !inspector.exists(frame))
                outcome.live.gone = msBetween(start, nowNs());
            if (shared.clickedAt != 0)
                outcome.live.clicked = msBetween(start, shared.clickedAt);
            if (shared.viewGoneAt != 0)
                outcome.live.viewGone = msBetween(start, shared.viewGoneAt);
            if (outcome.live.gone < 0 || outcome.live.viewGone < 0)
                outcome.error = "the live picture's window did not close";
        }
    }
    shared.phase = Phase::Starting;
    for (HWND frame : diagrams)
        InputRouter::closeFrame(frame);
    driver.waitFor([&] { return inspector.plotWindows().empty(); }, 60000);
    driver.waitIdle();
}

// The driver thread: the application, its three calculations, the closes,
// then the live picture.
void drive(Shared& shared, const Workload& work)
{
    HeadlessDriver driver(VorlixApplication::entry());
    driver.setDesktopSize(1920, 1080);
    driver.start();
    driver.waitIdle();
    shared.phase = Phase::Idle;
    std::this_thread::sleep_for(std::chrono::milliseconds(LOADED_MS + WINDOWS * BETWEEN_CLOSES_MS));
    AppInspector inspector(driver);
    Outcome& outcome = shared.outcome;
    for (int round = 0; round < work.rounds && outcome.error.empty(); ++round) {
        shared.phase = Phase::Starting;
        std::vector<HWND> frames = startCalculations(driver, inspector, work, outcome);
        if (!outcome.error.empty())
            break;
        shared.phase = Phase::Calculating;
        std::this_thread::sleep_for(std::chrono::milliseconds(LOADED_MS));
        for (HWND frame : frames) {
            std::optional<CloseTimes> times = closeCalculating(driver, inspector, frame, frames);
            if (!times) {
                outcome.error = "a calculation ended before its window was closed: give more iterations";
                break;
            }
            outcome.closes.push_back(*times);
            std::this_thread::sleep_for(std::chrono::milliseconds(BETWEEN_CLOSES_MS));
        }
    }
    if (outcome.error.empty())
        driveLive(shared, driver, inspector, work);
    shared.phase = Phase::Ending;
    driver.endApplication();
}

Workload workloadFrom(int argc, char** argv)
{
    Workload work;
    if (argc > 1)
        work.transient = argv[1];
    if (argc > 2)
        work.plot = argv[2];
    if (argc > 3)
        work.side = argv[3];
    if (argc > 4)
        work.rounds = std::max(1, std::atoi(argv[4]));
    return work;
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const Workload work = workloadFrom(argc, argv);
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    DesktopView view;
    view.attach();

    Shared shared;
    shared.view = &view;
    QElapsedTimer clock;
    clock.start();
    // The latest tick of each phase, in nanoseconds; a tick counts for the
    // phase in which the interval before it began.
    qint64 lastTick = 0;
    Phase lastPhase = Phase::Starting;
    qint64 latestIdle = 0;
    qint64 latestCalculating = 0;
    qint64 latestLive = 0;
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    tick.setInterval(TICK_MS);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        const qint64 late = now - lastTick - TICK_MS * 1000000LL;
        if (lastPhase == Phase::Idle)
            latestIdle = std::max(latestIdle, late);
        if (lastPhase == Phase::Calculating)
            latestCalculating = std::max(latestCalculating, late);
        if (lastPhase == Phase::Live)
            latestLive = std::max(latestLive, late);
        lastTick = now;
        lastPhase = shared.phase;
    });
    tick.start();
    std::thread driverThread([&] {
        drive(shared, work);
        QMetaObject::invokeMethod(&app, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
    });
    QApplication::exec();
    driverThread.join();
    tick.stop();
    view.detach();
    QElapsedTimer settle;
    settle.start();
    while (settle.elapsed() < 2 * DesktopView::FRAME_MS)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);

    const Outcome& outcome = shared.outcome;
    std::printf("%d bifurcation windows at once, %s x %s, %s + %s iterations, with the view attached, %d rounds\n",
                WINDOWS, work.side.c_str(), work.side.c_str(), work.transient.c_str(), work.plot.c_str(),
                work.rounds);
    const double lateMs = static_cast<double>(latestCalculating) / 1e6;
    std::printf("  10 ms GUI timer while calculating: at worst %.1f ms late  (goal: at most %.0f ms)\n", lateMs,
                LATENESS_GOAL_MS);
    std::printf("  10 ms GUI timer while idle:        at worst %.1f ms late\n",
                static_cast<double>(latestIdle) / 1e6);
    double slowest = 0;
    for (const CloseTimes& close : outcome.closes) {
        std::printf("  close with %d calculating: input returned %.2f ms, frame gone %.1f ms, idle %.1f ms\n",
                    close.stillCalculating, close.returned, close.gone, close.idle);
        slowest = std::max(slowest, close.gone);
    }
    std::printf("  slowest close until the frame was gone: %.1f ms  (goal: at most %.0f ms)\n", slowest,
                CLOSE_GOAL_MS);
    const LiveClose& live = outcome.live;
    const double liveLateMs = static_cast<double>(latestLive) / 1e6;
    std::printf("live %s x %s Mandelbrot set, %s iterations, maximised, beside %d diagrams\n", LIVE_SIDE, LIVE_SIDE,
                LIVE_ITERATIONS, LIVE_DIAGRAMS);
    std::printf("  10 ms GUI timer while it was drawn: at worst %.1f ms late  (goal: at most %.0f ms)\n", liveLateMs,
                LATENESS_GOAL_MS);
    std::printf("  close button: click sent %.1f ms, frame gone %.1f ms, subwindow gone %.1f ms  (goal: at most "
                "%.0f ms)\n",
                live.clicked, live.gone, live.viewGone, LIVE_CLOSE_GOAL_MS);
    if (!outcome.error.empty()) {
        std::printf("  run failed: %s\n", outcome.error.c_str());
        return 2;
    }
    const double liveClose = std::max(live.gone, live.viewGone);
    const bool diagramsMet = lateMs <= LATENESS_GOAL_MS && slowest <= CLOSE_GOAL_MS;
    const bool liveMet = liveLateMs <= LATENESS_GOAL_MS && liveClose <= LIVE_CLOSE_GOAL_MS;
    return diagramsMet && liveMet ? 0 : 1;
}
