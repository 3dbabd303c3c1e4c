/*
 * Turns a dialog template into a hidden window tree. build() works out the frame's rectangle,
 * creates the frame, attaches a DialogState, adds the frame controls and then the template's
 * controls, enlarges the frame if they reach too far, and installs the dialog procedure last. The
 * desktop lock is held in short scopes around the Window objects and released before windows are
 * created, moved or destroyed.
 */
#include "platform/win/DialogBuilder.h"

#include <algorithm>
#include <memory>
#include <mutex>

#include "platform/win/ControlTypes.h"
#include "platform/win/Desktop.h"
#include "platform/win/DialogApi.h"
#include "platform/win/DialogState.h"
#include "platform/win/DialogUnits.h"
#include "platform/win/FrameWindow.h"
#include "platform/win/SystemMenu.h"
#include "platform/win/WindowOps.h"

namespace {

using Guard = std::lock_guard<std::recursive_mutex>;

Desktop& desk()
{
    return Desktop::instance();
}

HWND addFrameControl(HWND frame, PCSZ cls, PCSZ text, ULONG style, ULONG id)
{
    return winops::createWindow(frame, cls, text, style | WS_VISIBLE, 0, 0, 0, 0, frame, HWND_TOP, id, nullptr);
}

}  // namespace

// The point the template's position counts from, in the parent's
// coordinates.
POINTL DialogBuilder::origin(HWND parent, HWND owner, ULONG style)
{
    Guard guard(desk().lock());
    Window* p = desk().find(parent);
    POINTL parentOrigin = p ? winops::screenOrigin(*p) : POINTL{0, 0};
    POINTL screen = parentOrigin;
    // FS_MOUSEALIGN wins when both flags are set. With neither flag and no known owner the result
    // is {0, 0}, the parent's own corner.
    if (style & FS_MOUSEALIGN) {
        screen = desk().pointer;
    } else if (style & FS_SCREENALIGN) {
        screen = POINTL{0, 0};
    } else if (Window* o = desk().find(owner)) {
        screen = winops::screenOrigin(*o);
    }
    // With the pointer at {500, 400} and the parent's corner at {100, 50} on the screen, the
    // result is {400, 350}.
    return POINTL{screen.x - parentOrigin.x, screen.y - parentOrigin.y};
}

// The frame rectangle in pixels, moved onto the parent where it fits.
RECTL DialogBuilder::placement(HWND parent, HWND owner, const DialogTemplate& dialog)
{
    POINTL base = origin(parent, owner, dialog.style);
    LONG cx = DialogUnits::toPixelsX(dialog.cx);
    LONG cy = DialogUnits::toPixelsY(dialog.cy);
    POINTL at = keptOnParent(
        parent, POINTL{base.x + DialogUnits::toPixelsX(dialog.x), base.y + DialogUnits::toPixelsY(dialog.y)}, cx, cy);
    return RECTL{at.x, at.y, at.x + cx, at.y + cy};
}

// A frame's lower-left corner moved so that the frame lies on its parent
// where it fits.
POINTL DialogBuilder::keptOnParent(HWND parent, POINTL at, LONG cx, LONG cy)
{
    Guard guard(desk().lock());
    if (Window* p = desk().find(parent)) {
        // On a parent 640 wide, a frame 200 wide may start at 0 to 440, so 500 becomes 440 and -20
        // becomes 0. The inner max keeps the upper bound from falling below the lower one, which
        // std::clamp forbids; a frame wider than its parent starts at 0.
        at.x = std::clamp<LONG>(at.x, 0, std::max<LONG>(p->cx - cx, 0));
        at.y = std::clamp<LONG>(at.y, 0, std::max<LONG>(p->cy - cy, 0));
    }
    return at;
}

// Grows the frame up and to the right by as much as its controls reach
// beyond its client area (under the title bar or the border).
void DialogBuilder::holdControls(HWND parent, HWND frame, const DialogTemplate& dialog)
{
    LONG right = 0;
    LONG top = 0;
    for (const DialogControlTemplate& c : dialog.controls) {
        // Position and size are converted separately, as in addControls, so that rounding gives
        // the same edge as the control's window.
        right = std::max(right, DialogUnits::toPixelsX(c.x) + DialogUnits::toPixelsX(c.cx));
        top = std::max(top, DialogUnits::toPixelsY(c.y) + DialogUnits::toPixelsY(c.cy));
    }
    POINTL at{0, 0};
    LONG cx = 0;
    LONG cy = 0;
    {
        Guard guard(desk().lock());
        Window* window = desk().find(frame);
        RECTL inner = FrameWindow::calcRect(*window, RECTL{0, 0, window->cx, window->cy}, false);
        // An inner right edge of 195 and a control reaching 210 give 15 more pixels; a negative
        // difference counts as 0, so the frame never shrinks here.
        LONG wider = std::max<LONG>(right - inner.xRight, 0);
        LONG taller = std::max<LONG>(top - inner.yTop, 0);
        if (wider == 0 && taller == 0)
            return;
        at = POINTL{window->x, window->y};
        cx = window->cx + wider;
        cy = window->cy + taller;
    }
    // The larger frame may no longer fit where it stood: at 440 on a parent 640 wide, growth from
    // 200 to 215 moves it to 425.
    at = keptOnParent(parent, at, cx, cy);
    winops::setWindowPos(frame, HWND_TOP, at.x, at.y, cx, cy, SWP_MOVE | SWP_SIZE);
}

bool DialogBuilder::addFrameControls(HWND frame, const DialogTemplate& dialog)
{
    if (dialog.frameFlags & FCF_SYSMENU) {
        HWND menu = addFrameControl(frame, WC_MENU, "", 0, FID_SYSMENU);
        if (!menu)
            return false;
        Guard guard(desk().lock());
        desk().find(menu)->menu = SystemMenu::create();
    }
    if ((dialog.frameFlags & FCF_TITLEBAR) &&
        !addFrameControl(frame, WC_TITLEBAR, dialog.title.c_str(), 0, FID_TITLEBAR))
        return false;
    if ((dialog.frameFlags & FCF_MINMAX) &&
        !addFrameControl(frame, WC_MINMAX, "", dialog.frameFlags & FCF_MINMAX, FID_MINMAX))
        return false;
    return true;
}

bool DialogBuilder::addControls(HWND frame, const DialogTemplate& dialog)
{
    for (const DialogControlTemplate& c : dialog.controls) {
        // This block lasts for one pass of the loop only and is handed to WC_SLIDER controls
        // alone.
        SLDCDATA slider{sizeof(SLDCDATA), c.sliderIncrements, 0, 0, 0};
        PVOID data = c.className == WC_SLIDER ? &slider : nullptr;
        // HWND_BOTTOM puts each control behind those made before it, so the order from top to
        // bottom follows the template.
        HWND control = winops::createWindow(frame, c.className.c_str(), c.text.c_str(), c.style,
                                            DialogUnits::toPixelsX(c.x), DialogUnits::toPixelsY(c.y),
                                            DialogUnits::toPixelsX(c.cx), DialogUnits::toPixelsY(c.cy), frame,
                                            HWND_BOTTOM, c.id, data);
        if (!control)
            return false;
    }
    return true;
}

HWND DialogBuilder::build(HWND parent, HWND owner, PFNWP proc, const DialogTemplate& dialog)
{
    RECTL rect = placement(parent, owner, dialog);
    // WS_VISIBLE is held back here; DialogWindow::load looks at the template's style again and
    // shows the dialog after WM_INITDLG.
    HWND frame = winops::createWindow(parent, WC_FRAME, dialog.title.c_str(), dialog.style & ~WS_VISIBLE,
                                      rect.xLeft, rect.yBottom, rect.xRight - rect.xLeft, rect.yTop - rect.yBottom,
                                      owner, HWND_TOP, dialog.id, nullptr);
    if (!frame)
        return NULLHANDLE;
    {
        Guard guard(desk().lock());
        Window* window = desk().find(frame);
        window->frame.createFlags = dialog.frameFlags;
        window->dialog = std::make_shared<DialogState>();
        window->dialog->owner = owner;
    }
    if (!addFrameControls(frame, dialog) || !addControls(frame, dialog)) {
        winops::destroyWindow(frame);
        return NULLHANDLE;
    }
    holdControls(parent, frame, dialog);
    {
        Guard guard(desk().lock());
        // Set only now, so that proc is not called while the controls are made and the frame is
        // resized.
        desk().find(frame)->proc = proc ? proc : WinDefDlgProc;
    }
    FrameWindow::update(frame);
    return frame;
}
