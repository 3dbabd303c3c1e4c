// The window manager's calls.
#pragma once

#include "platform/win/WinTypes.h"

// Anchor block and message queues.
HAB WinInitialize(ULONG options);
BOOL WinTerminate(HAB hab);
HMQ WinCreateMsgQueue(HAB hab, LONG queueSize);
BOOL WinDestroyMsgQueue(HMQ hmq);
HMQ WinQueryQueueOf(HWND hwnd);

// Messages.
BOOL WinPostMsg(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
MRESULT WinSendMsg(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
BOOL WinGetMsg(HAB hab, QMSG* qmsg, HWND filter, ULONG first, ULONG last);
BOOL WinPeekMsg(HAB hab, QMSG* qmsg, HWND filter, ULONG first, ULONG last, ULONG options);
MRESULT WinDispatchMsg(HAB hab, const QMSG* qmsg);
MRESULT WinDefWindowProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
// Not a window-manager call. WinPostMsg from a calculation thread (one
// started with beginThread, without a queue) returns at once; this waits
// until every window the calling thread posted to has handled those
// messages (giving up when 5 ms pass without one handled), so a
// calculation can let its window see all it posted before it sets what
// the window's handlers read.
void waitForPostsHandled();

// Classes and windows.
BOOL WinRegisterClass(HAB hab, PCSZ className, PFNWP proc, ULONG style, ULONG windowData);
HWND WinCreateWindow(HWND parent, PCSZ className, PCSZ text, ULONG style, LONG x, LONG y, LONG cx, LONG cy,
                     HWND owner, HWND insertBehind, ULONG id, PVOID ctlData, PVOID presParams);
// Returns the frame and hands the client back through the last parameter. A null createFlags means
// no frame controls. With FCF_MENU, resourceId must name a registered menu or the whole call
// fails.
HWND WinCreateStdWindow(HWND parent, ULONG frameStyle, ULONG* createFlags, PCSZ clientClass, PCSZ title,
                        ULONG clientStyle, HMODULE resources, ULONG resourceId, HWND* client);
BOOL WinDestroyWindow(HWND hwnd);
BOOL WinIsWindow(HAB hab, HWND hwnd);
HWND WinQueryWindow(HWND hwnd, LONG code);
// Finds a child by its id, for instance FID_CLIENT for the client of a standard window.
HWND WinWindowFromID(HWND parent, ULONG id);
BOOL WinSetParent(HWND hwnd, HWND newParent, BOOL redraw);
BOOL WinSetOwner(HWND hwnd, HWND newOwner);
HWND WinQueryDesktopWindow(HAB hab, HDC hdc);
HWND WinQueryObjectWindow(HWND desktop);
HENUM WinBeginEnumWindows(HWND parent);
// Gives the next window of the enumeration and NULLHANDLE at its end. The handle comes from
// WinBeginEnumWindows and has to be given back with WinEndEnumWindows.
HWND WinGetNextWindow(HENUM henum);
BOOL WinEndEnumWindows(HENUM henum);
HWND WinQueryActiveWindow(HWND parent);
BOOL WinSetActiveWindow(HWND desktop, HWND hwnd);
ULONG WinQueryWindowULong(HWND hwnd, LONG offset);
BOOL WinSetWindowULong(HWND hwnd, LONG offset, ULONG value);
PVOID WinQueryWindowPtr(HWND hwnd, LONG offset);
BOOL WinSetWindowPtr(HWND hwnd, LONG offset, PVOID value);
ULONG WinQueryWindowULongStyle(HWND hwnd);
// Returns the previous procedure. The caller must keep it, because the new procedure has to pass
// on to it the messages that it leaves alone.
PFNWP WinSubclassWindow(HWND hwnd, PFNWP proc);

// Text.
BOOL WinSetWindowText(HWND hwnd, PCSZ text);
LONG WinQueryWindowText(HWND hwnd, LONG bufferLength, PSZ buffer);
LONG WinQueryWindowTextLength(HWND hwnd);

// Position, size, visibility, state.
BOOL WinSetWindowPos(HWND hwnd, HWND insertBehind, LONG x, LONG y, LONG cx, LONG cy, ULONG flags);
// Reports visibility, minimised and maximised state in the flags, along with the rectangle in the
// parent's coordinates.
BOOL WinQueryWindowPos(HWND hwnd, SWP* swp);
// The rectangle is in the window's own coordinates and so starts at 0, 0; the place within the
// parent comes from WinQueryWindowPos.
BOOL WinQueryWindowRect(HWND hwnd, RECTL* rect);
BOOL WinShowWindow(HWND hwnd, BOOL show);
// A window counts as visible when its parents are visible too, so TRUE from WinShowWindow does not
// imply TRUE here.
BOOL WinIsWindowVisible(HWND hwnd);
BOOL WinEnableWindow(HWND hwnd, BOOL enable);
BOOL WinIsWindowEnabled(HWND hwnd);
BOOL WinCalcFrameRect(HWND frame, RECTL* rect, BOOL isClient);
// Rewrites the points in place. Both windows must exist; a count of 0 succeeds and changes
// nothing.
BOOL WinMapWindowPoints(HWND from, HWND to, POINTL* points, LONG count);
// The point is in the parent's coordinates. With children FALSE only the parent itself is tested.
HWND WinWindowFromPoint(HWND parent, const POINTL* point, BOOL children);
BOOL WinSetFocus(HWND desktop, HWND hwnd);
HWND WinQueryFocus(HWND desktop);

// Painting.
HPS WinBeginPaint(HWND hwnd, HPS hps, RECTL* update);
// Closes what WinBeginPaint opened; the two calls belong together around the drawing for one
// WM_PAINT.
BOOL WinEndPaint(HPS hps);
BOOL WinInvalidateRect(HWND hwnd, const RECTL* rect, BOOL includeChildren);
BOOL WinValidateRect(HWND hwnd, const RECTL* rect, BOOL includeChildren);
BOOL WinQueryUpdateRect(HWND hwnd, RECTL* rect);
HPS WinGetPS(HWND hwnd);
// Counterpart of WinGetPS, for drawing outside WM_PAINT.
BOOL WinReleasePS(HPS hps);
HDC WinOpenWindowDC(HWND hwnd);
BOOL WinFillRect(HPS hps, const RECTL* rect, LONG colour);
BOOL WinDrawBitmap(HPS target, HBITMAP bitmap, const RECTL* source, const POINTL* dest, LONG foreground,
                   LONG background, ULONG flags);

// System values, pointer, system-modal window, alarms.
LONG WinQuerySysValue(HWND desktop, LONG index);
BOOL WinSetSysValue(HWND desktop, LONG index, LONG value);
BOOL WinQueryPointerPos(HWND desktop, POINTL* point);
BOOL WinSetPointerPos(HWND desktop, LONG x, LONG y);
BOOL WinSetSysModalWindow(HWND desktop, HWND hwnd);
HWND WinQuerySysModalWindow(HWND desktop);
BOOL WinAlarm(HWND desktop, ULONG style);

// Message boxes (modal loop in the calling thread).
ULONG WinMessageBox(HWND parent, HWND owner, PCSZ text, PCSZ caption, ULONG id, ULONG style);

// Resources.
LONG WinLoadString(HAB hab, HMODULE module, ULONG id, LONG bufferLength, PSZ buffer);
// Messages are kept in a table apart from the strings, so the same id can name one of each.
LONG WinLoadMessage(HAB hab, HMODULE module, ULONG id, LONG bufferLength, PSZ buffer);

// Menus loaded from the resources (popup menus).
HWND WinLoadMenu(HWND owner, HMODULE module, ULONG id);

// Popup menus (the menu stays open in the model until an item is chosen or
// it is dismissed; the call returns at once).
BOOL WinPopupMenu(HWND parent, HWND owner, HWND menu, LONG x, LONG y, LONG itemId, ULONG flags);

// Clipboard.
BOOL WinOpenClipbrd(HAB hab);
// The clipboard must be opened before its data is read or changed, and closed afterwards so that
// others can use it.
BOOL WinCloseClipbrd(HAB hab);
BOOL WinEmptyClipbrd(HAB hab);
BOOL WinSetClipbrdData(HAB hab, ULONG data, ULONG format, ULONG formatInfo);
ULONG WinQueryClipbrdData(HAB hab, ULONG format);

// The standard file dialog (modal loop in the calling thread); returns the
// dialog window handle, the outcome is in dialog->lReturn and szFullFile.
HWND WinFileDlg(HWND parent, HWND owner, FILEDLG* dialog);
// The note with which an open file dialog refused the last name given to
// it (empty when none), cut to bufferLength − 1 characters; its length.
LONG WinQueryFileDlgNote(HWND dialog, LONG bufferLength, PSZ buffer);
