// A push button item: ends the dialog with its id when it may.
#pragma once

#include "dialogs/DialogItem.h"

class CommandItem : public DialogItem {
public:
    explicit CommandItem(LONG buttonId);

    void attach(HWND dialogWindow) override;
    void detach() override;
    LONG handle(MPARAM mp1, MPARAM mp2) override;
    // Slot 3: whether the button may end the dialog now.
    virtual bool mayDismiss(MPARAM mp1, MPARAM mp2);

    HWND dialogWindow = NULLHANDLE;
    std::uint8_t attached = 0;
    DialogItem** items = nullptr;
};
