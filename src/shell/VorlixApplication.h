// The application's main thread routine and its exit-list routine.
#pragma once

#include "platform/base/BaseTypes.h"
#include "platform/win/ApplicationRunner.h"

class VorlixApplication {
public:
    // Starts the window system for the process, creates the main window and
    // runs the main message loop. Returns the exit code: 0 after a normal
    // end, 1 after a failed start.
    static int main();
    // Runs when the process ends: destroys the main window and queue.
    static void exitList(ULONG reason);
    // The entry the runtime calls: resources and main routine.
    static ApplicationEntry entry();

private:
    static bool initialise();
    static bool createMainWindow();
};
