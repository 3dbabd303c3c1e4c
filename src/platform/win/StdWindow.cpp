// Standard frame windows with their frame controls.
#include "platform/base/CallEntry.h"
#include "platform/win/Desktop.h"
#include "platform/win/FrameWindow.h"
#include "platform/win/MenuModel.h"
#include "platform/win/ResourceTable.h"
#include "platform/win/WinApi.h"
#include "platform/win/WindowOps.h"
#include "platform/win/SystemMenu.h"

namespace {

using Guard = std::lock_guard<std::recursive_mutex>;

// The frame becomes both parent and owner of the control. The control starts with an empty
// rectangle, and its visible style takes effect on screen once the frame itself is shown.
HWND createControl(HWND frame, PCSZ cls, PCSZ text, ULONG style, ULONG id)
{
    return winops::createWindow(frame, cls, text, style | WS_VISIBLE, 0, 0, 0, 0, frame, HWND_TOP, id, nullptr);
}

// The window is looked up again under the lock because only its handle is passed in; if it has
// gone, the model is simply dropped.
void attachMenu(HWND menu, std::shared_ptr<MenuModel> model)
{
    Guard guard(Desktop::instance().lock());
    if (Window* w = Desktop::instance().find(menu))
        w->menu = std::move(model);
}

// Creates the frame controls that the flags ask for; false when the menu
// resource is missing or a control could not be made.
bool createFrameControls(HWND frame, ULONG flags, PCSZ title, ULONG resourceId)
{
    if (flags & FCF_SYSMENU) {
        HWND sys = createControl(frame, WC_MENU, "", 0, FID_SYSMENU);
        if (!sys)
            return false;
        attachMenu(sys, SystemMenu::create());
    }
    if (flags & FCF_TITLEBAR) {
        if (!createControl(frame, WC_TITLEBAR, title, 0, FID_TITLEBAR))
            return false;
    }
    if (flags & FCF_MINMAX) {
        // The masked flag bits double as the control's style, so the control knows which of them
        // the caller asked for.
        if (!createControl(frame, WC_MINMAX, "", flags & FCF_MINMAX, FID_MINMAX))
            return false;
    }
    if (flags & FCF_MENU) {
        // The template is fetched before the window is made, so a missing resource leaves no empty
        // menu control behind.
        auto items = ResourceTable::instance().menu(resourceId);
        if (!items)
            return false;
        HWND menu = createControl(frame, WC_MENU, "", 0, FID_MENU);
        if (!menu)
            return false;
        attachMenu(menu, MenuModel::fromTemplate(*items));
    }
    if (flags & FCF_VERTSCROLL) {
        if (!createControl(frame, WC_SCROLLBAR, "", SBS_VERT, FID_VERTSCROLL))
            return false;
    }
    if (flags & FCF_HORZSCROLL) {
        if (!createControl(frame, WC_SCROLLBAR, "", SBS_HORZ, FID_HORZSCROLL))
            return false;
    }
    return true;
}

}  // namespace

// Builds the frame hidden, then its controls, then the client, and shows the frame last, so that
// no half-built window appears. A failure on the way destroys the frame and returns NULLHANDLE.
HWND WinCreateStdWindow(HWND parent, ULONG frameStyle, ULONG* createFlags, PCSZ clientClass, PCSZ title,
                        ULONG clientStyle, HMODULE /*resources*/, ULONG resourceId, HWND* client)
{
    // Cleared before anything can fail, so the caller never reads a stale client handle after an
    // error.
    if (client)
        *client = NULLHANDLE;
    if (platformCallFails("WinCreateStdWindow"))
        return NULLHANDLE;
    ULONG flags = createFlags ? *createFlags : 0;
    // The visible bit is held back here and honoured at the end through SWP_SHOW.
    HWND frame = winops::createWindow(parent, WC_FRAME, title, frameStyle & ~WS_VISIBLE, 0, 0, 0, 0, NULLHANDLE,
                                      HWND_TOP, 0, nullptr);
    if (!frame)
        return NULLHANDLE;
    {
        // The flags are recorded before the first control is created, so they are already in the
        // frame's state while the controls are being added.
        Guard guard(Desktop::instance().lock());
        Window* w = Desktop::instance().find(frame);
        w->frame.createFlags = flags;
    }
    if (!createFrameControls(frame, flags, title, resourceId)) {
        winops::destroyWindow(frame);
        return NULLHANDLE;
    }
    HWND clientWindow = NULLHANDLE;
    // A null or empty class name is no error: the frame is returned without a client, and *client
    // stays NULLHANDLE.
    if (clientClass && *clientClass) {
        // The client is always shown with its frame, whatever its style says.
        clientWindow = winops::createWindow(frame, clientClass, "", clientStyle | WS_VISIBLE, 0, 0, 0, 0, frame, HWND_BOTTOM,
                                            FID_CLIENT, nullptr);
        if (!clientWindow) {
            winops::destroyWindow(frame);
            return NULLHANDLE;
        }
    }
    // With SWP_SHOW as the only flag, the zero coordinates are ignored and the frame keeps its
    // position and size.
    if (frameStyle & WS_VISIBLE)
        winops::setWindowPos(frame, NULLHANDLE, 0, 0, 0, 0, SWP_SHOW);
    if (client)
        *client = clientWindow;
    return frame;
}

// Makes a menu window under HWND_OBJECT, so it is not shown among the desktop's windows until it
// is used. The resource id also becomes the window id, and an unknown id returns NULLHANDLE before
// any window exists.
HWND WinLoadMenu(HWND owner, HMODULE /*module*/, ULONG id)
{
    if (platformCallFails("WinLoadMenu"))
        return NULLHANDLE;
    auto items = ResourceTable::instance().menu(id);
    if (!items)
        return NULLHANDLE;
    HWND menu = winops::createWindow(HWND_OBJECT, WC_MENU, "", 0, 0, 0, 0, 0, owner, HWND_TOP, id, nullptr);
    if (menu)
        attachMenu(menu, MenuModel::fromTemplate(*items));
    return menu;
}
