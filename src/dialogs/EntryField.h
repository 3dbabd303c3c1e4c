// An entry field item: keeps the last accepted text and validates what the
// user typed when the field loses the focus.
#pragma once

#include "dialogs/DialogItem.h"

enum class ReadOnly : std::int32_t { No = 0, Yes = 1 };

class EntryField : public DialogItem {
public:
    explicit EntryField(LONG controlId);
    ~EntryField() override;

    void attach(HWND dialogWindow) override;
    void detach() override;
    LONG handle(MPARAM mp1, MPARAM mp2) override;
    // Slot 3: checks `text` (a buffer of textLimit + 1 characters that it may
    // rewrite) and sets `reformatted` when it rewrote it. Accepts everything.
    virtual bool validate(char* text, bool& reformatted);

    // Copies s into the accepted text (and the control, when attached).
    void setText(const char* s);
    // Stores 0 or 1 and tells the control; other values are ignored.
    void setReadOnly(std::int32_t flag);

    char* text = nullptr;
    LONG textLimit = 100;
    std::uint8_t readOnly = 0;
    std::uint8_t attached = 0;
    HWND dialogWindow = NULLHANDLE;
    HWND controlWindow = NULLHANDLE;

protected:
    // Says in the status line what the field accepts, after a refused
    // text. The base accepts everything and says nothing.
    virtual void noteRefusal() {}

private:
    void focusLost();
};
