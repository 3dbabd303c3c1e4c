// Builds a dialog window from its template: a frame of class WC_FRAME that
// carries a DialogState, with the title bar and system menu its flags ask
// for, placed in dialog units relative to the owner, the screen
// (FS_SCREENALIGN) or the pointer (FS_MOUSEALIGN) and kept on its parent;
// its controls are children in template order, owned by the dialog. The
// frame grows where a control would lie under its title bar or border, so
// that the client area holds every control whatever the font.
#pragma once

#include "platform/win/DialogTemplate.h"
#include "platform/win/WinTypes.h"

class DialogBuilder {
public:
    // The hidden dialog window with proc as its procedure; 0 when the frame
    // or one of its controls could not be made.
    static HWND build(HWND parent, HWND owner, PFNWP proc, const DialogTemplate& dialog);

private:
    static POINTL origin(HWND parent, HWND owner, ULONG style);
    static RECTL placement(HWND parent, HWND owner, const DialogTemplate& dialog);
    static POINTL keptOnParent(HWND parent, POINTL at, LONG cx, LONG cy);
    static void holdControls(HWND parent, HWND frame, const DialogTemplate& dialog);
    static bool addFrameControls(HWND frame, const DialogTemplate& dialog);
    static bool addControls(HWND frame, const DialogTemplate& dialog);
};
