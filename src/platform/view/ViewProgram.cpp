/*
 * Connects the beep sink, the profile store and the desktop view to objects local to one function,
 * runs the event loop, and unhooks each before its object is destroyed. Beeps and alarms share one
 * tone generator.
 */
#include "platform/view/ViewProgram.h"

#include <QApplication>

#include "platform/dos/BeepRecorder.h"
#include "platform/dos/ThreadRegistry.h"
#include "platform/view/ApplicationHost.h"
#include "platform/view/SettingsProfileStore.h"
#include "platform/win/Profile.h"
#include "platform/view/DesktopView.h"
#include "platform/view/SystemMetrics.h"
#include "platform/view/ToneGenerator.h"

// Measures the widgets and prepares the desktop before the application
// starts; Qt's loop ends with the application's exit code.
int ViewProgram::run(int argc, char** argv, const ApplicationEntry& entry)
{
    QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    QApplication app(argc, argv);
    // Widgets can be measured only once the QApplication exists.
    SystemMetrics::measure().prepareDesktop();
    ToneGenerator tones;
    BeepRecorder::instance().setSoundSink([&tones](ULONG frequency, ULONG duration) {
        tones.play(frequency, duration);
    });
    // Stays the result when the host does not start, since the loop is then never entered.
    int code = 1;
    SettingsProfileStore settings;
    Profile::install(&settings);
    {
        DesktopView view;
        view.setAlarmSound([&tones] { tones.play(ALARM_FREQUENCY, ALARM_DURATION_MS); });
        view.attach();
        ApplicationHost host(entry);
        QObject::connect(&host, &ApplicationHost::finished, &app, [](int exitCode) {
            QCoreApplication::exit(exitCode);
        });
        if (host.start())
            code = QApplication::exec();
        view.detach();
    }
    BeepRecorder::instance().setSoundSink({});
    // Threads still running may use the profile, so it stays installed during this wait.
    ThreadRegistry::instance().waitAllEnded(THREAD_END_WAIT_MS);
    Profile::install(nullptr);
    return code;
}
