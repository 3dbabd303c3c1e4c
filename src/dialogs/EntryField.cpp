/*
 * Keeps the accepted text in a buffer of its own, apart from what the control shows. Text and
 * read-only state can be set before the dialog exists; attach then passes them to the control, and
 * detach drops only the windows, so the text outlives the dialog.
 */
#include "dialogs/EntryField.h"

#include <cstring>
#include <vector>

#include "platform/dos/DosApi.h"
#include "platform/win/ControlTypes.h"
#include "platform/win/DialogApi.h"
#include "platform/win/WinApi.h"

EntryField::EntryField(LONG controlId) : DialogItem(controlId, WM_CONTROL)
{
    // The size is fixed here from the default limit, 101 zeroed characters for 100, so textLimit
    // must not be raised afterwards.
    text = new char[static_cast<std::size_t>(textLimit) + 1]();
}

EntryField::~EntryField()
{
    delete[] text;
}

void EntryField::attach(HWND dialog)
{
    attached = 1;
    controlWindow = WinWindowFromID(dialog, static_cast<ULONG>(controlId));
    dialogWindow = dialog;
    // The limit goes first, so that the control's own default limit does not cut the text set
    // below.
    WinSendMsg(controlWindow, EM_SETTEXTLIMIT, MPFROMSHORT(textLimit), nullptr);
    WinSendMsg(controlWindow, EM_SETREADONLY, MPFROMSHORT(readOnly), nullptr);
    WinSetWindowText(controlWindow, text);
}

void EntryField::detach()
{
    attached = 0;
    dialogWindow = NULLHANDLE;
    controlWindow = NULLHANDLE;
}

LONG EntryField::handle(MPARAM mp1, MPARAM /*mp2*/)
{
    if (SHORT2FROMMP(mp1) != EN_KILLFOCUS)
        return ITEM_DEFAULT;
    focusLost();
    return ITEM_HANDLED;
}

// Takes over the control's text when it is valid; otherwise says what the
// field accepts, beeps five times and shows the last accepted text again.
void EntryField::focusLost()
{
    std::vector<char> scratch(static_cast<std::size_t>(textLimit) + 1, '\0');
    WinQueryWindowText(controlWindow, textLimit, scratch.data());
    bool reformatted = false;
    if (validate(scratch.data(), reformatted)) {
        if (reformatted)
            WinSetWindowText(controlWindow, scratch.data());
        std::strcpy(text, scratch.data());
        return;
    }
    // Validation may have rewritten the scratch buffer, so the accepted text is copied back over
    // it.
    std::strcpy(scratch.data(), text);
    noteRefusal();
    // DosBeep returns only after its 100 ms, so the refused text stays visible for about half a
    // second.
    for (int i = 0; i < 5; ++i)
        DosBeep(60, 100);
    WinSetWindowText(controlWindow, scratch.data());
}

bool EntryField::validate(char* /*text*/, bool& reformatted)
{
    reformatted = false;
    return true;
}

void EntryField::setText(const char* s)
{
    std::strncpy(text, s, static_cast<std::size_t>(textLimit));
    // strncpy adds no terminator when s fills the limit: of 120 characters it copies 100, and this
    // ends them at index 100.
    text[textLimit] = '\0';
    if (attached == 1)
        WinSetWindowText(controlWindow, text);
}

void EntryField::setReadOnly(std::int32_t flag)
{
    if (flag != 0 && flag != 1)
        return;
    readOnly = static_cast<std::uint8_t>(flag);
    if (attached == 1)
        WinSendMsg(controlWindow, EM_SETREADONLY, MPFROMSHORT(readOnly), nullptr);
}
