// A modal dialog driven by a list of items: the dialog procedure hands each
// control's messages to the item that serves it.
#pragma once

#include <cstdint>

#include "dialogs/DialogItem.h"

class ItemDialog {
public:
    // `items` is a list ended by a null entry; the dialog does not own it.
    explicit ItemDialog(DialogItem** items) : items(items) {}

    // Creates the dialog window; false when already loaded or when the
    // dialog cannot be loaded.
    bool load(HWND parent, HWND owner, ULONG dialogId);
    // Runs the dialog modally; the dismiss code, or -1 without a window.
    LONG process();
    // Destroys the dialog window and removes it from the registry.
    void destroy();

    // The dialog procedure of every item dialog.
    static MRESULT itemDialogProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);

    DialogItem** items;
    std::uint8_t loaded = 0;
    HWND dialogWindow = NULLHANDLE;

private:
    static MRESULT dispatch(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
};

// Creation data handed to the dialog: its own size first, as the platform
// requires, then the dialog.
struct ItemDialogCreateData {
    USHORT size;
    ItemDialog* dialog;
};
