// The program with its desktop view: Qt's event loop in the calling
// thread (the process's main thread), the application's main thread
// beside it, beeps on the sound card. The program ends when the
// application's main routine returns, with its exit code.
#pragma once

#include "platform/base/BaseTypes.h"
#include "platform/win/ApplicationRunner.h"

class ViewProgram {
public:
    // Runs the program; argv may hold Qt's own options only. Returns the
    // application's exit code.
    static int run(int argc, char** argv, const ApplicationEntry& entry);

    // How long the end waits for threads the application left running.
    static constexpr int THREAD_END_WAIT_MS = 5000;

    // Alarm tone (WinAlarm).
    static constexpr ULONG ALARM_FREQUENCY = 880;
    static constexpr ULONG ALARM_DURATION_MS = 80;
};
