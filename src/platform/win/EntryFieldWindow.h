// Single-line entry fields: a text under a limit, a read-only state and a
// selection that is either the whole text or empty (the caret stays at the
// end). Every change of the text sends EN_CHANGE to the owner; gaining and
// losing the focus send EN_SETFOCUS and EN_KILLFOCUS. A read-only field
// ignores typing but its program can still set its text.
#pragma once

#include <string>

#include "platform/win/WinTypes.h"

class EntryFieldWindow {
public:
    static MRESULT proc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
    static bool isEntryField(HWND hwnd);
    // WinSetWindowText on an entry field: the text is cut to the limit.
    static bool setText(HWND field, const char* text);

private:
    enum class Edit { Insert, Erase };
    enum class Focus { Gained, Lost };

    static void store(HWND field, const std::string& text);
    static void edit(HWND field, Edit edit, char character);
    static MRESULT key(HWND field, MPARAM mp1, MPARAM mp2);
    static MRESULT setReadOnly(HWND field, BOOL readOnly);
    static MRESULT select(HWND field, SHORT first, SHORT last);
    static MRESULT focusChanged(HWND field, Focus focus);
};
