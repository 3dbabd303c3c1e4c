// What the dialogs need of the application around them: a short note in
// the main window's status line. The shell fills it at start-up, so the
// dialogs never include the shell.
#pragma once

struct DialogHost {
    // Shows TEXT in the main window's status line for a few seconds.
    // Called from the threads that run the dialogs.
    void (*showNote)(const char* text) = nullptr;
};

// The one host of this run of the application.
DialogHost& dialogHost();
