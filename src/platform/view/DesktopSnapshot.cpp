/*
 * Copies the state of the window model into records that the view can read as one consistent
 * picture. capture() fills the window and menu maps first, because its later steps, such as
 * filtering the dialogs and finding the main frame, look windows up in the copy. The lookups
 * follow parent and child handles through those maps and do not go back to the desktop; an unknown
 * handle gives null, an empty list, a zero origin or false.
 */
#include "platform/view/DesktopSnapshot.h"

#include <mutex>

#include "platform/win/Desktop.h"
#include "platform/win/DialogState.h"
#include "platform/win/FileDialogWindow.h"
#include "platform/win/FrameWindow.h"
#include "platform/win/MenuModel.h"
#include "platform/win/MessageBoxWindow.h"
#include "platform/win/StatusLine.h"

namespace {

// A deep copy of a menu and its submenus.
std::vector<MenuEntry> copyMenu(const MenuModel& model)
{
    std::vector<MenuEntry> entries;
    for (const MenuItem& item : model.items()) {
        MenuEntry entry{item.id, item.text, item.style, item.attribute, {}};
        // An item without a submenu keeps the empty list set above, which ends the recursion.
        if (item.submenu)
            entry.submenu = copyMenu(*item.submenu);
        entries.push_back(std::move(entry));
    }
    return entries;
}

// The parts of a window the view shows.
WindowRecord recordOf(const Window& window)
{
    WindowRecord record;
    record.hwnd = window.handle;
    record.parent = window.parent;
    record.owner = window.owner;
    record.activeChild = window.activeChild;
    record.id = window.id;
    record.className = window.className;
    record.systemClass = window.systemClass;
    // The position is relative to the parent, which is why desktopOrigin() adds up the whole
    // chain.
    record.rect = ModelRect{window.x, window.y, window.cx, window.cy};
    record.style = window.style;
    record.text = window.text;
    record.frame = window.frame;
    record.scrollBar = window.scrollBar;
    record.control = window.control;
    record.surface = window.surface;
    record.children = window.children;
    return record;
}

}  // namespace

// Copies every window (and menu), the open dialogs, message boxes and
// file dialogs, focus, popup, clipboard bitmap and alarm count.
DesktopSnapshot DesktopSnapshot::capture()
{
    DesktopSnapshot snapshot;
    Desktop& desktop = Desktop::instance();
    // Held until the return, so that windows, focus, popup and clipboard belong to the same
    // moment.
    std::lock_guard<std::recursive_mutex> guard(desktop.lock());
    for (HWND hwnd : desktop.allWindows()) {
        Window* window = desktop.find(hwnd);
        WindowRecord& record = snapshot.windows_[hwnd] = recordOf(*window);
        if (window->menu)
            snapshot.menus_[hwnd] = copyMenu(*window->menu);
        // The rectangle handed over is the frame's own size starting at 0,0, not its place in the
        // parent.
        if (window->className == WC_FRAME)
            record.inner = FrameWindow::calcRect(*window, RECTL{0, 0, window->cx, window->cy}, false);
        if (window->dialog && !window->dialog->dismissed)
            snapshot.dialogs.push_back(hwnd);
    }
    // This waits until the loop is done because shown() walks the copied parents, and a dialog may
    // be met before its parent has been copied.
    std::erase_if(snapshot.dialogs, [&snapshot](HWND dialog) { return !snapshot.shown(dialog); });
    const WindowRecord* root = snapshot.find(HWND_DESKTOP);
    snapshot.desktopCx = root ? root->rect.cx : 0;
    snapshot.desktopCy = root ? root->rect.cy : 0;
    // Only direct children of the desktop are examined, and the records keep their order. The lock
    // is still held, so the copied handles still match the live windows.
    for (HWND child : root ? root->children : std::vector<HWND>{})
        snapshot.addModalWindow(*desktop.find(child));
    snapshot.alarms = desktop.alarms.size();
    snapshot.rulersShown = desktop.rulersShown;
    snapshot.focus = desktop.focus;
    snapshot.openPopup = desktop.openPopup;
    snapshot.popupParent = desktop.popupParent;
    snapshot.popupAt = desktop.popupAt;
    auto bitmap = desktop.clipboard.find(CF_BITMAP);
    snapshot.clipboardBitmap = bitmap == desktop.clipboard.end() ? NULLHANDLE : bitmap->second;
    // Must come before the progress query, which needs the frame found here; without a main frame
    // the progress keeps its initial value.
    snapshot.findMainFrame();
    if (snapshot.mainFrame)
        snapshot.mainProgress = WinQueryShownProgress(snapshot.mainFrame);
    return snapshot;
}

// Message boxes and file dialogs keep their state in the window's extra
// record while they are open.
void DesktopSnapshot::addModalWindow(const Window& window)
{
    if (!window.extra)
        return;
    // The class name tells which state type the extra record holds, so each cast depends on its
    // test.
    if (window.className == WC_MSGBOX) {
        auto* state = static_cast<const MessageBoxState*>(window.extra.get());
        // A dismissed box can still have its window; it no longer counts as open.
        if (!state->dismissed)
            messageBoxes.push_back(
                MessageBoxRecord{window.handle, window.owner, state->text, state->caption, state->style});
    } else if (window.className == WC_FILEDLG) {
        auto* state = static_cast<const FileDialogState*>(window.extra.get());
        if (!state->dismissed)
            fileDialogs.push_back(FileDialogRecord{window.handle, window.owner, state->title, state->okButton,
                                                   state->fileName, state->flags, state->note, state->refusals});
    }
}

// The main frame is the topmost frame on the desktop that has a client;
// the plot frames are the frames inside that client.
void DesktopSnapshot::findMainFrame()
{
    const WindowRecord* root = find(HWND_DESKTOP);
    if (!root)
        return;
    for (HWND child : root->children) {
        const WindowRecord* window = find(child);
        const WindowRecord* client = control(child, FID_CLIENT);
        if (window->className == WC_FRAME && client) {
            mainFrame = child;
            mainClient = client->hwnd;
            break;
        }
    }
    // Without a main frame there is no client to search, and the list of plot frames stays empty.
    if (!mainClient)
        return;
    for (HWND child : find(mainClient)->children) {
        if (find(child)->className == WC_FRAME)
            plotFrames.push_back(child);
    }
}

// The pointer leads into the snapshot's own map, so it must not outlive the snapshot.
const WindowRecord* DesktopSnapshot::find(HWND hwnd) const
{
    auto it = windows_.find(hwnd);
    return it == windows_.end() ? nullptr : &it->second;
}

// Frame controls are found by id among the frame's children.
const WindowRecord* DesktopSnapshot::control(HWND frame, ULONG id) const
{
    const WindowRecord* window = find(frame);
    if (!window)
        return nullptr;
    for (HWND child : window->children) {
        const WindowRecord* c = find(child);
        // Should two children share an id, the first in child order wins.
        if (c && c->id == id)
            return c;
    }
    return nullptr;
}

const std::vector<MenuEntry>& DesktopSnapshot::menu(HWND menuWindow) const
{
    // One shared empty list, so that a reference can be returned even for a window without a menu.
    static const std::vector<MenuEntry> none;
    auto it = menus_.find(menuWindow);
    return it == menus_.end() ? none : it->second;
}

// Adds the positions from the window up to, but not including, the desktop: a child at 10,20 in a
// frame at 100,50 gives 110,70.
POINTL DesktopSnapshot::desktopOrigin(HWND hwnd) const
{
    POINTL origin{0, 0};
    for (const WindowRecord* w = find(hwnd); w && w->hwnd != HWND_DESKTOP; w = find(w->parent)) {
        origin.x += w->rect.x;
        origin.y += w->rect.y;
    }
    return origin;
}

// Walks up the parents of hwnd.
bool DesktopSnapshot::within(HWND hwnd, HWND ancestor) const
{
    for (const WindowRecord* w = find(hwnd); w; w = find(w->parent)) {
        // Tested before the desktop check below, so that HWND_DESKTOP itself can be the ancestor;
        // a known window also counts as within itself.
        if (w->hwnd == ancestor)
            return true;
        if (w->hwnd == HWND_DESKTOP)
            break;
    }
    return false;
}

// A window is shown when it and all its parents up to the desktop are visible.
bool DesktopSnapshot::shown(HWND hwnd) const
{
    for (const WindowRecord* w = find(hwnd); w; w = find(w->parent)) {
        // Reaching the desktop is what proves a window shown, and the desktop's own visibility is
        // not asked. A chain that breaks off earlier, as with an unknown handle, ends in false.
        if (w->hwnd == HWND_DESKTOP)
            return true;
        if (!w->visible())
            return false;
    }
    return false;
}
