// The window system's own operations behind the public calls: the same work
// without fault injection, for use inside the layer (frame layout, message
// boxes, the input router).
#pragma once

#include <vector>

#include "platform/win/WinTypes.h"

struct Window;

// How the message a window procedure handles reached it: sent (directly or
// from another thread) or posted and dispatched from the queue.
enum class MessageDelivery { None, Sent, Posted };

// A window whose size changed, for the WM_SIZE that follows.
struct SizeChange {
    HWND hwnd;
    LONG oldCx;
    LONG oldCy;
    LONG newCx;
    LONG newCy;
};

namespace winops {

// Sends a message (directly in the window's own thread, otherwise handed to
// that thread, waiting for the result).
MRESULT sendMessage(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
// Queues a message for the window's thread; false when the window or its
// queue is gone.
bool postMessage(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
// How the message the calling thread is handling now reached it; None
// outside any window procedure.
MessageDelivery currentDelivery();

HWND createWindow(HWND parent, PCSZ className, PCSZ text, ULONG style, LONG x, LONG y, LONG cx, LONG cy,
                  HWND owner, HWND insertBehind, ULONG id, PVOID ctlData);
bool destroyWindow(HWND hwnd);
bool setWindowPos(HWND hwnd, HWND insertBehind, LONG x, LONG y, LONG cx, LONG cy, ULONG flags);
// Follows size changes made in the model: resizes the windows' surfaces,
// then sends each window its WM_SIZE and marks it for painting.
void applySizeChanges(const std::vector<SizeChange>& changes);
bool setParent(HWND hwnd, HWND newParent);
bool setText(HWND hwnd, const char* text);
bool enableWindow(HWND hwnd, bool enable);
bool setFocus(HWND hwnd);
// Makes the window and its ancestors the active children of their parents.
void activate(HWND hwnd);
// Gives the focus to an activated frame: to the window inside it that had
// the focus last, else to its client, else to the frame; a focus already
// inside the frame stays where it is.
void focusActivated(HWND frame);
// True when the window and each of its ancestors is its parent's active child.
bool isActive(HWND hwnd);

// Marks the whole window (and its application-class descendants when
// asked) for painting.
void invalidate(HWND hwnd, const RECTL* rect, bool includeChildren);

// Origin of the window in desktop (screen) coordinates; caller holds the lock.
POINTL screenOrigin(Window& window);
// True when the window and all its ancestors are enabled; caller holds the lock.
bool enabledChain(Window& window);
// True when the window and all its ancestors are visible; caller holds the lock.
bool visibleChain(Window& window);
// The frame control with this id among the frame's children, or 0.
HWND frameControl(HWND frame, ULONG id);
// The frame that holds this window (the window itself if it is a frame), or 0.
HWND enclosingFrame(HWND hwnd);
// True when hwnd is target or one of its descendants.
bool isDescendant(HWND hwnd, HWND ancestor);

}  // namespace winops

// A window procedure's creation record (mp2 of WM_CREATE).
struct CREATESTRUCT {
    PVOID pPresParams;
    PVOID pCtlData;
    ULONG id;
    HWND hwndInsertBehind;
    HWND hwndOwner;
    LONG cy;
    LONG cx;
    LONG y;
    LONG x;
    ULONG flStyle;
    PCSZ pszText;
    PCSZ pszClass;
    HWND hwndParent;
};
