#include "scenario/ViewScenarioHost.h"

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include <QApplication>
#include <QElapsedTimer>

#include "platform/view/DesktopView.h"
#include "platform/view/SystemMetrics.h"

int ViewScenarioHost::run(const char* program, const ScenarioTool::Scenario& scenario)
{
    QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    std::string name = program;
    std::vector<char> nameText(name.begin(), name.end());
    nameText.push_back('\0');
    int argc = 1;
    char* argv[] = {nameText.data(), nullptr};
    QApplication app(argc, argv);
    return runBesideView(scenario);
}

// The widgets are measured here, on the GUI thread; the scenario's driver
// writes the metrics on the desktop it resets at start. The view is
// attached before the scenario thread exists, so it hears of every window
// the application makes. Only the scenario thread ever waits for the
// other: after a line it lets a few frames pass and then blocks until the
// GUI thread has handled what was queued to it; the GUI thread joins it
// only after it has posted its status.
int ViewScenarioHost::runBesideView(const ScenarioTool::Scenario& scenario)
{
    QCoreApplication* app = QCoreApplication::instance();
    const SystemMetrics metrics = SystemMetrics::measure();
    DesktopView view;
    view.attach();
    ScenarioTool::ViewHooks hooks;
    hooks.afterLine = [app] {
        std::this_thread::sleep_for(std::chrono::milliseconds(FRAMES_PER_LINE * DesktopView::FRAME_MS));
        QMetaObject::invokeMethod(
            app, [] {}, Qt::BlockingQueuedConnection);
    };
    hooks.desktopSetup = [&metrics] { metrics.writeSystemValues(); };
    std::thread runner([&scenario, &hooks, app] {
        int status = scenario(hooks);
        QMetaObject::invokeMethod(
            app, [status] { QCoreApplication::exit(status); }, Qt::QueuedConnection);
    });
    int status = QApplication::exec();
    runner.join();
    view.detach();
    // Lets the widgets of windows that have gone be deleted before Qt ends.
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 2 * DesktopView::FRAME_MS)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return status;
}
