// Window creation and destruction, the window tree, window data and text.
#include <algorithm>
#include <cstring>
#include <map>

#include "platform/dos/ThreadRegistry.h"
#include "platform/gpi/GpiApi.h"
#include "platform/base/CallEntry.h"
#include "platform/base/ReleaseRetry.h"
#include "platform/win/Desktop.h"
#include "platform/win/EntryFieldWindow.h"
#include "platform/win/FrameWindow.h"
#include "platform/win/WinApi.h"
#include "platform/win/WindowOps.h"

namespace {

using Guard = std::lock_guard<std::recursive_mutex>;

Desktop& desk()
{
    return Desktop::instance();
}

// Takes the window out of its parent's child list and clears the parent's activeChild if it named
// this window. window.parent itself is left as it was, and nothing happens when the parent no
// longer exists.
void unlink(Window& window)
{
    Window* parent = desk().find(window.parent);
    if (!parent)
        return;
    auto& list = parent->children;
    list.erase(std::remove(list.begin(), list.end(), window.handle), list.end());
    if (parent->activeChild == window.handle)
        parent->activeChild = NULLHANDLE;
}

// Enters the window in the parent's z-order, where the front of the list is the top. The window
// must not be in another list at this point, so setParent calls unlink first.
void linkAt(Window& window, Window& parent, HWND insertBehind)
{
    auto& list = parent.children;
    window.parent = parent.handle;
    if (insertBehind == HWND_BOTTOM) {
        list.push_back(window.handle);
        return;
    }
    auto it = std::find(list.begin(), list.end(), insertBehind);
    // HWND_TOP and a handle that is not among the children both put the window in front. Otherwise
    // it goes directly below the named sibling: with children 5, 7, 9 and insertBehind 7, the
    // order becomes 5, 7, new, 9.
    if (insertBehind == HWND_TOP || it == list.end())
        list.insert(list.begin(), window.handle);
    else
        list.insert(it + 1, window.handle);
}

// Handles of the window and all its descendants, parents before children.
void collectSubtree(HWND hwnd, std::vector<HWND>& out)
{
    Window* window = desk().find(hwnd);
    if (!window)
        return;
    // The handle is added before the recursion, which gives the parents-first order. A window 10
    // with children 11 and 12, where 11 holds 13, yields 10, 11, 13, 12.
    out.push_back(hwnd);
    for (HWND child : window->children)
        collectSubtree(child, out);
}

// The topmost visible frame among the parent's children, for activation
// after the active one went away.
HWND topmostVisibleChild(Window& parent)
{
    // The list runs from top to bottom, so the first match is the topmost one.
    for (HWND child : parent.children) {
        Window* window = desk().find(child);
        if (window && (window->style & WS_VISIBLE) && window->className == WC_FRAME)
            return child;
    }
    return NULLHANDLE;
}

// A snapshot of a parent's children and the index of the next one to hand out. Being a copy, it is
// not disturbed when windows are created, destroyed or restacked during the enumeration.
struct Enumeration {
    std::vector<HWND> windows;
    std::size_t next = 0;
};

// The open enumerations by handle. The table has no lock of its own, so its callers hold the
// desktop's lock.
std::map<HENUM, Enumeration>& enumerations()
{
    static std::map<HENUM, Enumeration> table;
    return table;
}

// Starts at 1 so that a handle given out is not mistaken for NULLHANDLE, which reports failure.
HENUM nextEnumeration = 1;

// Every frame that holds the new focus window notes it, so that the focus
// comes back to it when the frame is activated again.
void rememberFocus(HWND hwnd)
{
    // The climb does not stop at the first frame, so with a frame inside a frame both note the
    // same window.
    for (Window* w = desk().find(hwnd); w && w->handle != HWND_DESKTOP; w = desk().find(w->parent)) {
        if (w->className == WC_FRAME)
            w->frame.focusSave = hwnd;
    }
}

// A window inside the frame that may take the focus an activation gives:
// it exists, and neither it nor a window above it is disabled.
bool takesActivationFocus(HWND hwnd, HWND frame)
{
    Window* window = hwnd ? desk().find(hwnd) : nullptr;
    return window && !window->destroying && winops::isDescendant(hwnd, frame) && winops::enabledChain(*window);
}

}  // namespace

namespace winops {

// Works in three stages: the window is built and linked under the lock, WM_CREATE is sent without
// it, and the result is then completed under the lock again. The window is already in the tree
// during WM_CREATE, so its procedure can look it up and create children in it.
HWND createWindow(HWND parentHandle, PCSZ className, PCSZ text, ULONG style, LONG x, LONG y, LONG cx, LONG cy,
                  HWND owner, HWND insertBehind, ULONG id, PVOID ctlData)
{
    HWND hwnd;
    {
        Guard guard(desk().lock());
        const WindowClass* cls = className ? desk().findClass(className) : nullptr;
        Window* parent = desk().find(parentHandle);
        std::shared_ptr<MessageQueue> queue = Desktop::currentQueue();
        // The window is bound to the calling thread's queue, so a thread without one cannot create
        // windows. An unknown class or parent fails here too, before anything has been added.
        if (!cls || !parent || !queue)
            return NULLHANDLE;
        auto window = std::make_shared<Window>();
        window->handle = desk().newHandle();
        window->className = cls->name;
        // The procedure is copied from the class, so that WinSubclassWindow can later change it
        // for this window alone.
        window->proc = cls->proc;
        window->classStyle = cls->style;
        window->systemClass = cls->systemClass;
        window->owner = owner;
        window->style = style;
        window->id = id;
        window->x = x;
        window->y = y;
        // A negative size is stored as 0, for example a cx of -5.
        window->cx = std::max<LONG>(cx, 0);
        window->cy = std::max<LONG>(cy, 0);
        window->text = text ? text : "";
        // The window gets as many zeroed bytes as its class reserved. Their number is the limit
        // that the window data calls check offsets against.
        window->windowData.assign(cls->windowData, 0);
        window->queue = queue;
        hwnd = window->handle;
        Window& added = desk().add(window);
        linkAt(added, *parent, insertBehind);
    }
    // The initialisers follow the order of the structure's fields, in which cy comes before cx and
    // y before x. Exchanging two of these values would still compile.
    CREATESTRUCT create{nullptr, ctlData, id, insertBehind, owner, cy, cx, y, x, style, text, className, parentHandle};
    // Any result other than null from WM_CREATE refuses the creation. The window is already linked
    // by then, so it goes through the full destruction, including WM_DESTROY.
    if (sendMessage(hwnd, WM_CREATE, ctlData, &create) != nullptr) {
        destroyWindow(hwnd);
        return NULLHANDLE;
    }
    bool visible;
    {
        Guard guard(desk().lock());
        // Looked up again because the procedure ran without the lock and may have destroyed the
        // window while handling WM_CREATE.
        Window* window = desk().find(hwnd);
        if (!window)
            return NULLHANDLE;
        window->created = true;
        visible = visibleChain(*window);
        desk().notify(hwnd, DesktopChange::Created);
    }
    if (visible)
        invalidate(hwnd, nullptr, true);
    return hwnd;
}

// Marks the whole subtree, then tells each window, then removes the records. The messages are sent
// without the lock, because a send to a window of another thread waits for that thread, which may
// itself need the lock.
bool destroyWindow(HWND hwnd)
{
    std::vector<HWND> subtree;
    {
        Guard guard(desk().lock());
        Window* window = desk().find(hwnd);
        // The destroying flag makes a second call for the same window fail, such as one made by
        // its procedure during WM_DESTROY. The desktop and the object window cannot be destroyed.
        if (!window || window->destroying || hwnd == HWND_DESKTOP || hwnd == HWND_OBJECT)
            return false;
        collectSubtree(hwnd, subtree);
        // All are marked before the first message goes out, so takesActivationFocus already
        // refuses every window of the subtree while the procedures run.
        for (HWND h : subtree)
            desk().find(h)->destroying = true;
    }
    // Parents hear of it before their children, and the records are still in place, so a procedure
    // can still query its window and the children.
    for (HWND h : subtree)
        sendMessage(h, WM_DESTROY, nullptr, nullptr);
    std::vector<HDC> dcs;
    {
        Guard guard(desk().lock());
        Window* parent = nullptr;
        // Removal runs backwards, children before parents, so that a window's parent can still be
        // found when the window is unlinked. A subtree collected as 10, 11, 12 is removed as 12,
        // 11, 10.
        for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
            // The shared pointer keeps the record alive until the end of this round, even after
            // the desktop has dropped it.
            std::shared_ptr<Window> window = desk().findShared(*it);
            if (!window)
                continue;
            if (*it == hwnd)
                parent = desk().find(window->parent);
            // Must be read before unlink, which clears the parent's activeChild.
            bool wasActive = false;
            if (Window* p = desk().find(window->parent))
                wasActive = p->activeChild == *it;
            unlink(*window);
            // Only the root of the subtree passes activation on, since the parents of the others
            // are going away too. The choice comes after unlink, so the dying window cannot be
            // picked.
            if (wasActive && parent && *it == hwnd)
                parent->activeChild = topmostVisibleChild(*parent);
            // The desktop's own references to the window are cleared before its record goes, so
            // that none of them names a window that no longer exists.
            if (desk().focus == *it)
                desk().focus = NULLHANDLE;
            if (desk().sysModal == *it)
                desk().sysModal = NULLHANDLE;
            if (desk().openPopup == *it)
                desk().openPopup = NULLHANDLE;
            if (window->queue)
                window->queue->removeInvalid(*it);
            // Only collected here; the device contexts are closed once the lock has been released.
            if (window->windowDC)
                dcs.push_back(window->windowDC);
            desk().remove(*it);
            desk().notify(*it, DesktopChange::Destroyed);
        }
        // Sent whether or not the destroyed window was the active one.
        if (parent)
            desk().notify(parent->handle, DesktopChange::Active);
    }
    for (HDC dc : dcs)
        releaseRetrying([dc] { return DevCloseDC(dc) == DEV_OK; });
    return true;
}

// Moves the window to the top of the new parent's children. Its x and y stay as they are and now
// count from the new parent, so its place on the screen can change.
bool setParent(HWND hwnd, HWND newParent)
{
    bool visible;
    {
        Guard guard(desk().lock());
        Window* window = desk().find(hwnd);
        Window* parent = desk().find(newParent);
        if (!window || !parent || hwnd == HWND_DESKTOP || hwnd == HWND_OBJECT)
            return false;
        unlink(*window);
        linkAt(*window, *parent, HWND_TOP);
        // Worked out after the move, because visibility depends on the new chain of parents.
        visible = visibleChain(*window);
        desk().notify(hwnd, DesktopChange::Parent);
    }
    if (visible)
        invalidate(hwnd, nullptr, true);
    return true;
}

bool setText(HWND hwnd, const char* text)
{
    // An entry field keeps its text under its limit and tells its owner.
    if (EntryFieldWindow::isEntryField(hwnd))
        return EntryFieldWindow::setText(hwnd, text);
    Guard guard(desk().lock());
    Window* window = desk().find(hwnd);
    if (!window)
        return false;
    window->text = text ? text : "";
    if (window->className == WC_FRAME) {
        // A frame's title bar keeps its own copy of the text, which has to follow the frame's.
        for (HWND child : window->children) {
            Window* c = desk().find(child);
            if (c && c->id == FID_TITLEBAR)
                c->text = window->text;
        }
    }
    desk().notify(hwnd, DesktopChange::Text);
    return true;
}

// Changes only this window's own style bit. Its children keep theirs, and enabledChain takes the
// ancestors into account when that matters.
bool enableWindow(HWND hwnd, bool enable)
{
    Guard guard(desk().lock());
    Window* window = desk().find(hwnd);
    if (!window)
        return false;
    if (enable)
        window->style &= ~WS_DISABLED;
    else
        window->style |= WS_DISABLED;
    desk().notify(hwnd, DesktopChange::Enabled);
    return true;
}

// Changes the focus in the model first and sends the messages afterwards without the lock, so a
// procedure that asks for the focus during WM_SETFOCUS already sees the new window.
bool setFocus(HWND hwnd)
{
    HWND old;
    {
        Guard guard(desk().lock());
        if (hwnd != NULLHANDLE && !desk().find(hwnd))
            return false;
        old = desk().focus;
        // Setting the focus to the window that has it succeeds without any message.
        if (old == hwnd)
            return true;
        desk().focus = hwnd;
        rememberFocus(hwnd);
        desk().notify(hwnd, DesktopChange::Focus);
    }
    // The window losing the focus is told first, then the one gaining it. Each message carries the
    // other window's handle and FALSE for a loss or TRUE for a gain.
    if (old != NULLHANDLE)
        sendMessage(old, WM_SETFOCUS, MPFROMHWND(hwnd), MPFROMLONG(FALSE));
    if (hwnd != NULLHANDLE)
        sendMessage(hwnd, WM_SETFOCUS, MPFROMHWND(old), MPFROMLONG(TRUE));
    return true;
}

void activate(HWND hwnd)
{
    Guard guard(desk().lock());
    Window* window = desk().find(hwnd);
    while (window && window->handle != HWND_DESKTOP) {
        Window* parent = desk().find(window->parent);
        if (!parent)
            break;
        // Every level is set, not just the nearest, because isActive demands an unbroken chain up
        // to the desktop.
        parent->activeChild = window->handle;
        desk().notify(window->handle, DesktopChange::Active);
        window = parent;
    }
}

void focusActivated(HWND frame)
{
    HWND target;
    {
        Guard guard(desk().lock());
        Window* window = desk().find(frame);
        if (!window)
            return;
        HWND focus = desk().focus;
        if (focus && isDescendant(focus, frame))
            return;
        HWND saved = window->frame.focusSave;
        HWND client = frameControl(frame, FID_CLIENT);
        if (takesActivationFocus(saved, frame))
            target = saved;
        else if (takesActivationFocus(client, frame))
            target = client;
        else
            target = frame;
    }
    // Called after the lock is released, because setFocus sends messages.
    setFocus(target);
}

bool isActive(HWND hwnd)
{
    Guard guard(desk().lock());
    Window* window = desk().find(hwnd);
    while (window && window->handle != HWND_DESKTOP) {
        Window* parent = desk().find(window->parent);
        if (!parent || parent->activeChild != window->handle)
            return false;
        window = parent;
    }
    // The loop ends normally only at the desktop, so the result is false just for a handle that
    // was unknown from the start.
    return window != nullptr;
}

// Adds up the positions on the way to the desktop, each being relative to its parent. A control at
// (10, 20) in a frame at (100, 50) gives (110, 70).
POINTL screenOrigin(Window& window)
{
    POINTL origin{0, 0};
    Window* w = &window;
    while (w && w->handle != HWND_DESKTOP) {
        origin.x += w->x;
        origin.y += w->y;
        w = desk().find(w->parent);
    }
    return origin;
}

bool enabledChain(Window& window)
{
    for (Window* w = &window; w; w = desk().find(w->parent)) {
        // Tested before the desktop check, so a disabled desktop disables everything on it.
        if (w->style & WS_DISABLED)
            return false;
        if (w->handle == HWND_DESKTOP)
            return true;
    }
    return false;
}

bool visibleChain(Window& window)
{
    for (Window* w = &window; w; w = desk().find(w->parent)) {
        // The desktop ends the climb as visible without a look at its style. A chain that runs out
        // before reaching it, as it does when a parent is missing, counts as not visible.
        if (w->handle == HWND_DESKTOP)
            return true;
        if (!(w->style & WS_VISIBLE))
            return false;
    }
    return false;
}

// Searches direct children only, from the top down, so of two children with the same id the upper
// one is returned.
HWND frameControl(HWND frame, ULONG id)
{
    Guard guard(desk().lock());
    Window* window = desk().find(frame);
    if (!window)
        return NULLHANDLE;
    for (HWND child : window->children) {
        Window* c = desk().find(child);
        if (c && c->id == id)
            return child;
    }
    return NULLHANDLE;
}

HWND enclosingFrame(HWND hwnd)
{
    Guard guard(desk().lock());
    for (Window* w = desk().find(hwnd); w; w = desk().find(w->parent)) {
        if (w->className == WC_FRAME)
            return w->handle;
        if (w->handle == HWND_DESKTOP)
            break;
    }
    return NULLHANDLE;
}

bool isDescendant(HWND hwnd, HWND ancestor)
{
    Guard guard(desk().lock());
    for (Window* w = desk().find(hwnd); w; w = desk().find(w->parent)) {
        // Compared before the desktop ends the climb, so that HWND_DESKTOP works as the ancestor
        // too.
        if (w->handle == ancestor)
            return true;
        if (w->handle == HWND_DESKTOP)
            break;
    }
    return false;
}

}  // namespace winops

HAB WinInitialize(ULONG /*options*/)
{
    if (platformCallFails("WinInitialize"))
        return NULLHANDLE;
    return 1;
}

BOOL WinTerminate(HAB hab)
{
    if (platformCallFails("WinTerminate"))
        return FALSE;
    return hab != NULLHANDLE;
}

BOOL WinRegisterClass(HAB /*hab*/, PCSZ className, PFNWP proc, ULONG style, ULONG windowData)
{
    if (platformCallFails("WinRegisterClass") || !className || !proc)
        return FALSE;
    Guard guard(desk().lock());
    // The final false registers the class as an application's, not as a system class.
    return desk().registerClass(WindowClass{className, proc, style, windowData, false});
}

// Adds the fault injection to winops::createWindow, which the layer itself calls directly. The
// presentation parameters are ignored.
HWND WinCreateWindow(HWND parent, PCSZ className, PCSZ text, ULONG style, LONG x, LONG y, LONG cx, LONG cy,
                     HWND owner, HWND insertBehind, ULONG id, PVOID ctlData, PVOID /*presParams*/)
{
    if (platformCallFails("WinCreateWindow"))
        return NULLHANDLE;
    return winops::createWindow(parent, className, text, style, x, y, cx, cy, owner, insertBehind, id, ctlData);
}

BOOL WinDestroyWindow(HWND hwnd)
{
    if (platformCallFails("WinDestroyWindow"))
        return FALSE;
    return winops::destroyWindow(hwnd);
}

BOOL WinIsWindow(HAB /*hab*/, HWND hwnd)
{
    Guard guard(desk().lock());
    return desk().find(hwnd) != nullptr;
}

HWND WinQueryWindow(HWND hwnd, LONG code)
{
    if (platformCallFails("WinQueryWindow"))
        return NULLHANDLE;
    Guard guard(desk().lock());
    Window* window = desk().find(hwnd);
    if (!window)
        return NULLHANDLE;
    switch (code) {
    case QW_PARENT:
        return window->parent;
    case QW_OWNER:
        return window->owner;
    case QW_TOP:
        return window->children.empty() ? NULLHANDLE : window->children.front();
    case QW_BOTTOM:
        return window->children.empty() ? NULLHANDLE : window->children.back();
    // Neighbours are found through the parent's list: next is one step down the z-order, previous
    // one step up. With children 5, 7, 9, window 7 has 9 as next and 5 as previous, while 9 has no
    // next.
    case QW_NEXT:
    case QW_PREV: {
        Window* parent = desk().find(window->parent);
        if (!parent)
            return NULLHANDLE;
        auto& list = parent->children;
        auto it = std::find(list.begin(), list.end(), hwnd);
        if (it == list.end())
            return NULLHANDLE;
        if (code == QW_NEXT)
            return it + 1 == list.end() ? NULLHANDLE : *(it + 1);
        return it == list.begin() ? NULLHANDLE : *(it - 1);
    }
    default:
        return NULLHANDLE;
    }
}

HWND WinWindowFromID(HWND parent, ULONG id)
{
    if (platformCallFails("WinWindowFromID"))
        return NULLHANDLE;
    return winops::frameControl(parent, id);
}

BOOL WinSetParent(HWND hwnd, HWND newParent, BOOL /*redraw*/)
{
    if (platformCallFails("WinSetParent"))
        return FALSE;
    return winops::setParent(hwnd, newParent);
}

BOOL WinSetOwner(HWND hwnd, HWND newOwner)
{
    if (platformCallFails("WinSetOwner"))
        return FALSE;
    Guard guard(desk().lock());
    Window* window = desk().find(hwnd);
    if (!window)
        return FALSE;
    window->owner = newOwner;
    return TRUE;
}

HWND WinQueryDesktopWindow(HAB /*hab*/, HDC /*hdc*/)
{
    return HWND_DESKTOP;
}

HWND WinQueryObjectWindow(HWND /*desktop*/)
{
    return HWND_OBJECT;
}

HENUM WinBeginEnumWindows(HWND parent)
{
    if (platformCallFails("WinBeginEnumWindows"))
        return NULLHANDLE;
    Guard guard(desk().lock());
    Window* window = desk().find(parent);
    if (!window)
        return NULLHANDLE;
    HENUM henum = nextEnumeration++;
    // The child list is copied, so later changes to the z-order do not affect this enumeration.
    enumerations()[henum] = Enumeration{window->children, 0};
    return henum;
}

HWND WinGetNextWindow(HENUM henum)
{
    Guard guard(desk().lock());
    auto it = enumerations().find(henum);
    if (it == enumerations().end())
        return NULLHANDLE;
    Enumeration& e = it->second;
    // Windows destroyed since the snapshot are skipped. NULLHANDLE marks the end, and the entry
    // stays in the table until WinEndEnumWindows erases it.
    while (e.next < e.windows.size()) {
        HWND hwnd = e.windows[e.next++];
        if (desk().find(hwnd))
            return hwnd;
    }
    return NULLHANDLE;
}

BOOL WinEndEnumWindows(HENUM henum)
{
    Guard guard(desk().lock());
    return enumerations().erase(henum) ? TRUE : FALSE;
}

HWND WinQueryActiveWindow(HWND parent)
{
    Guard guard(desk().lock());
    Window* window = desk().find(parent);
    // The recorded child is returned only if it still exists.
    if (!window || !desk().find(window->activeChild))
        return NULLHANDLE;
    return window->activeChild;
}

BOOL WinSetActiveWindow(HWND /*desktop*/, HWND hwnd)
{
    if (platformCallFails("WinSetActiveWindow"))
        return FALSE;
    // The chain of active children is set before the focus moves, so procedures called by the
    // focus change already find the frame active.
    winops::activate(hwnd);
    if (HWND frame = winops::enclosingFrame(hwnd))
        winops::focusActivated(frame);
    return TRUE;
}

ULONG WinQueryWindowULong(HWND hwnd, LONG offset)
{
    Guard guard(desk().lock());
    Window* window = desk().find(hwnd);
    // All 4 bytes must lie inside the window data: with 8 bytes, offset 4 is the last one
    // accepted. The sign is tested before the cast, since -4 would turn into a huge number that
    // wraps to 0 when 4 is added and so pass the size test.
    if (!window || offset < 0 || static_cast<std::size_t>(offset) + 4 > window->windowData.size())
        return 0;
    ULONG value;
    // Copied bytewise because the offset need not be aligned for a ULONG.
    std::memcpy(&value, window->windowData.data() + offset, 4);
    return value;
}

BOOL WinSetWindowULong(HWND hwnd, LONG offset, ULONG value)
{
    Guard guard(desk().lock());
    Window* window = desk().find(hwnd);
    if (!window || offset < 0 || static_cast<std::size_t>(offset) + 4 > window->windowData.size())
        return FALSE;
    std::memcpy(window->windowData.data() + offset, &value, 4);
    return TRUE;
}

// A pointer at a window data offset needs the 4 bytes the class reserved
// there; on this 64-bit platform the pointer itself is kept beside them.
PVOID WinQueryWindowPtr(HWND hwnd, LONG offset)
{
    Guard guard(desk().lock());
    Window* window = desk().find(hwnd);
    if (!window)
        return nullptr;
    // Pointers are found by the exact offset they were stored at. An offset never set gives null,
    // the same as an unknown window.
    auto it = window->windowPointers.find(offset);
    return it == window->windowPointers.end() ? nullptr : it->second;
}

BOOL WinSetWindowPtr(HWND hwnd, LONG offset, PVOID value)
{
    Guard guard(desk().lock());
    Window* window = desk().find(hwnd);
    if (!window || offset < 0 || static_cast<std::size_t>(offset) + 4 > window->windowData.size())
        return FALSE;
    // The bytes in windowData are not touched, so WinQueryWindowULong at this offset does not see
    // the pointer.
    window->windowPointers[offset] = value;
    return TRUE;
}

// Gives the window a new procedure; the old one is returned so that the new
// one can pass on what it does not handle.
PFNWP WinSubclassWindow(HWND hwnd, PFNWP proc)
{
    Guard guard(desk().lock());
    Window* window = desk().find(hwnd);
    if (!window || !proc)
        return nullptr;
    PFNWP old = window->proc;
    window->proc = proc;
    return old;
}

ULONG WinQueryWindowULongStyle(HWND hwnd)
{
    Guard guard(desk().lock());
    Window* window = desk().find(hwnd);
    return window ? window->style : 0;
}

BOOL WinSetWindowText(HWND hwnd, PCSZ text)
{
    if (platformCallFails("WinSetWindowText"))
        return FALSE;
    return winops::setText(hwnd, text);
}

LONG WinQueryWindowText(HWND hwnd, LONG bufferLength, PSZ buffer)
{
    if (platformCallFails("WinQueryWindowText") || bufferLength <= 0 || !buffer)
        return 0;
    Guard guard(desk().lock());
    Window* window = desk().find(hwnd);
    if (!window) {
        // An unknown window leaves an empty string, so the caller's buffer is terminated in this
        // case as well.
        buffer[0] = '\0';
        return 0;
    }
    // One byte is kept for the terminator. With a buffer of 5 and the text "Window", n is the
    // smaller of 6 and 4, so "Wind" is stored and 4 returned.
    std::size_t n = std::min<std::size_t>(window->text.size(), static_cast<std::size_t>(bufferLength - 1));
    std::memcpy(buffer, window->text.data(), n);
    buffer[n] = '\0';
    return static_cast<LONG>(n);
}

// The length leaves out the terminator, so a buffer for WinQueryWindowText needs one byte more.
LONG WinQueryWindowTextLength(HWND hwnd)
{
    Guard guard(desk().lock());
    Window* window = desk().find(hwnd);
    return window ? static_cast<LONG>(window->text.size()) : 0;
}

BOOL WinEnableWindow(HWND hwnd, BOOL enable)
{
    if (platformCallFails("WinEnableWindow"))
        return FALSE;
    return winops::enableWindow(hwnd, enable != FALSE);
}

// Looks at the window's own bit only: a control in a disabled frame still counts as enabled here,
// unlike in enabledChain.
BOOL WinIsWindowEnabled(HWND hwnd)
{
    Guard guard(desk().lock());
    Window* window = desk().find(hwnd);
    return window && !(window->style & WS_DISABLED);
}

BOOL WinSetFocus(HWND /*desktop*/, HWND hwnd)
{
    if (platformCallFails("WinSetFocus"))
        return FALSE;
    return winops::setFocus(hwnd);
}

HWND WinQueryFocus(HWND /*desktop*/)
{
    Guard guard(desk().lock());
    return desk().focus;
}
