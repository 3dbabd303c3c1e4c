// Runs an application's main routine the way the process would: resources
// loaded first, the exit list run at the end whatever the way out.
#pragma once

struct ApplicationEntry {
    int (*main)() = nullptr;
    void (*loadResources)() = nullptr;
};

class ApplicationRunner {
public:
    // Runs entry.main on the calling thread; returns the process exit code:
    // DosExit's code when the application called it, else main's result.
    static int run(const ApplicationEntry& entry);
};
