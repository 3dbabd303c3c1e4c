// The note in the status line that goes with a refusal of a dialog, for
// the desktops that play no beep: what a refused field accepts, in the
// words of its label and bounds, or which test a refused OK failed.
#pragma once

#include <string>

#include "dialogs/FieldTable.h"

class RefusalNote {
public:
    // "a number", "a number from 0 to 4", "a number at least 0 and below
    // 4", "a whole number from 51 to 9999" (an integer's exclusive bounds
    // are given as the whole numbers inside them).
    static std::string accepted(FieldKind kind, const FieldBounds& bounds);
    // The text of the label beside field CONTROLID of DIALOG, without its
    // mnemonic mark and trailing blanks; empty when it has none.
    static std::string labelOf(HWND dialog, LONG controlId);
    // "Label: what it accepts" in the status line.
    static void fieldRefused(HWND dialog, LONG controlId, FieldKind kind, const FieldBounds& bounds);
    // "Label A must be below label B" in the status line.
    static void orderRefused(HWND dialog, LONG lowerId, LONG upperId);
    // TEXT in the status line, when the application gave a status line.
    static void show(const std::string& text);
};
