// Dialog 1002 "Funktion wählen": which analysis a double click on the
// bifurcation diagram opens. Its result indexes the launcher table.
#pragma once

#include "platform/win/WinTypes.h"

// The radio buttons in table order, ended by -1; a button's index is the
// chooser's result.
inline constexpr LONG functionButtonIds[] = {108, 101, 102, 103, 105, 109, -1};
inline constexpr LONG FUNCTION_COUNT = 6;

class FunctionChooser {
public:
    // Runs the dialog modally with `owner` as its owner. `index` is the
    // preselected button on entry and the chosen one on return. 1 for OK
    // with a button checked, 2 otherwise.
    static ULONG chooseFunction(LONG& index, HWND owner);

    static MRESULT proc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);

private:
    // Checks the button at `index` of the table and unchecks the others.
    static void checkOnly(HWND dialog, LONG index);
    // The first checked button in table order, -1 when none is.
    static LONG firstChecked(HWND dialog);
    // The table index of a button id, -1 for any other id.
    static LONG indexOf(USHORT id);
};
