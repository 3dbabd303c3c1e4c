// The process-wide table of open item dialogs, by window, guarded by a busy
// flag taken inside the process's critical section.
#pragma once

#include <atomic>
#include <cstdint>

#include "platform/win/WinTypes.h"

class ItemDialog;

class DialogRegistry {
public:
    // Room for this many entries, the end entry included.
    static constexpr int CAPACITY = 500;

    // Adds {window, dialog}; false when 499 dialogs are registered already.
    static bool registerDialog(HWND window, ItemDialog* dialog);
    // The dialog of the window, or null.
    static ItemDialog* lookup(HWND window);
    // Removes the window's first entry; releases the table when it is empty.
    static void unregister(HWND window);

    // For checks: whether the table exists and whether the flag is held.
    static bool tableExists();
    static bool busy();

private:
    struct Entry {
        HWND window;
        ItemDialog* dialog;
    };

    static void acquire();
    static void release();
    static int endIndex();

    static Entry* table_;
    static std::atomic<std::int32_t> registryBusy_;
};
