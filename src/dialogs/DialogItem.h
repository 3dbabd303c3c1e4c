// One item of an item dialog: it serves the messages of one control or push
// button.
#pragma once

#include <cstdint>

#include "platform/win/WinTypes.h"

// Results of DialogItem::handle.
constexpr LONG ITEM_HANDLED = 0;
constexpr LONG ITEM_DEFAULT = 1;
constexpr LONG ITEM_NOT_MINE = -1;

class DialogItem {
public:
    DialogItem(LONG controlId, ULONG message) : controlId(controlId), message(message) {}
    virtual ~DialogItem() = default;

    DialogItem(const DialogItem&) = delete;
    DialogItem& operator=(const DialogItem&) = delete;

    // Slot 0: binds the item to the loaded dialog.
    virtual void attach(HWND dialogWindow) = 0;
    // Slot 1: forgets the dialog.
    virtual void detach() = 0;
    // Slot 2: handles the item's message; ITEM_HANDLED, ITEM_DEFAULT (let the
    // default dialog procedure process it) or ITEM_NOT_MINE.
    virtual LONG handle(MPARAM mp1, MPARAM mp2) = 0;

    LONG controlId;
    ULONG message;
};
