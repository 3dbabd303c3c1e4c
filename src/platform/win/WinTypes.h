// Types, messages and constants of the window manager.
#pragma once

#include <cstdint>

#include "platform/base/BaseTypes.h"

using MPARAM = void*;
using MRESULT = void*;
using PFNWP = MRESULT (*)(HWND, ULONG, MPARAM, MPARAM);

// Message parameter packing.
inline MPARAM MPVOID = nullptr;
// Narrowing to ULONG first keeps a negative value from spreading its sign into the upper half of a
// wider pointer: with a 32-bit ULONG, -1 is carried as 0xFFFFFFFF.
constexpr MPARAM MPFROMLONG(std::intptr_t l) { return reinterpret_cast<MPARAM>(static_cast<std::uintptr_t>(static_cast<ULONG>(l))); }
// Keeps the full pointer width, so read it back with PVOIDFROMMP; LONGFROMMP would cut it. What it
// points to must live until the message is handled, which a posted message does not wait for.
constexpr MPARAM MPFROMP(const void* p) { return const_cast<void*>(p); }
constexpr MPARAM MPFROMHWND(HWND h) { return MPFROMLONG(static_cast<std::intptr_t>(h)); }
// The upper half is always zero: -1 is carried as 0xFFFF, and a reader that wants the sign must
// cast back to SHORT.
constexpr MPARAM MPFROMSHORT(std::intptr_t s) { return MPFROMLONG(static_cast<USHORT>(s)); }
// Each half is cut to USHORT before joining, or a negative low half would overwrite the high one.
// For example lo = 5 and hi = -2 give 0xFFFE0005.
constexpr MPARAM MPFROM2SHORT(std::intptr_t lo, std::intptr_t hi)
{
    return MPFROMLONG(static_cast<ULONG>(static_cast<USHORT>(lo)) | (static_cast<ULONG>(static_cast<USHORT>(hi)) << 16));
}
inline ULONG LONGFROMMP(MPARAM mp) { return static_cast<ULONG>(reinterpret_cast<std::uintptr_t>(mp)); }
inline USHORT SHORT1FROMMP(MPARAM mp) { return static_cast<USHORT>(LONGFROMMP(mp) & 0xFFFF); }
// From 0xFFFE0005 this returns 0xFFFE, which is -2 once cast to SHORT; SHORT1FROMMP returns 5.
inline USHORT SHORT2FROMMP(MPARAM mp) { return static_cast<USHORT>(LONGFROMMP(mp) >> 16); }
inline HWND HWNDFROMMP(MPARAM mp) { return LONGFROMMP(mp); }
inline void* PVOIDFROMMP(MPARAM mp) { return mp; }
// Replies are packed like parameters, so a reply of 0 or FALSE is a null pointer. That is also
// what sendMessage returns when the window does not exist; a sender cannot tell the two apart.
inline MRESULT MRFROMLONG(std::intptr_t l) { return MPFROMLONG(l); }
inline MRESULT MRFROMSHORT(std::intptr_t s) { return MPFROMSHORT(s); }
inline ULONG LONGFROMMR(MRESULT mr) { return LONGFROMMP(mr); }
inline USHORT SHORT1FROMMR(MRESULT mr) { return SHORT1FROMMP(mr); }

// Special window handles.
constexpr HWND HWND_DESKTOP = 1;
constexpr HWND HWND_OBJECT = 2;
// HWND_TOP and HWND_BOTTOM are places in the sibling order, used as an insert-behind value, and do
// not name windows.
constexpr HWND HWND_TOP = 3;
constexpr HWND HWND_BOTTOM = 4;

// Queue message record.
struct QMSG {
    // May be NULLHANDLE, in which case WinDispatchMsg calls no window procedure.
    HWND hwnd;
    ULONG msg;
    MPARAM mp1;
    MPARAM mp2;
    // Milliseconds of a steady clock for messages from postMessage: good for differences between
    // messages, not for the time of day.
    ULONG time;
    // The pointer position when the message was posted, not when it is read.
    POINTL ptl;
    ULONG reserved;
};

// Window position record.
struct SWP {
    // SWP_ flags that say which of the other members count.
    ULONG fl;
    // Height comes before width and y before x, so a positional initialiser must list them in that
    // order.
    LONG cy;
    LONG cx;
    LONG y;
    LONG x;
    HWND hwndInsertBehind;
    HWND hwnd;
    ULONG ulReserved1;
    ULONG ulReserved2;
};

// Messages.
constexpr ULONG WM_NULL = 0x0000;
constexpr ULONG WM_CREATE = 0x0001;
constexpr ULONG WM_DESTROY = 0x0002;
constexpr ULONG WM_ENABLE = 0x0004;
constexpr ULONG WM_SHOW = 0x0005;
constexpr ULONG WM_MOVE = 0x0006;
constexpr ULONG WM_SIZE = 0x0007;
constexpr ULONG WM_ACTIVATE = 0x000D;
constexpr ULONG WM_SETFOCUS = 0x000F;
constexpr ULONG WM_COMMAND = 0x0020;
constexpr ULONG WM_SYSCOMMAND = 0x0021;
constexpr ULONG WM_HELP = 0x0022;
// WinBeginPaint and WinValidateRect both clear the invalid state and take the window off its
// queue's list. WinDefWindowProc does it with an empty begin and end pair.
constexpr ULONG WM_PAINT = 0x0023;
constexpr ULONG WM_TIMER = 0x0024;
// The default handling posts WM_QUIT to the window and does not destroy it.
constexpr ULONG WM_CLOSE = 0x0029;
// WinGetMsg returns FALSE for this message, which ends the usual message loop; WinPeekMsg gives it
// no special result.
constexpr ULONG WM_QUIT = 0x002A;
constexpr ULONG WM_CONTROL = 0x0030;
constexpr ULONG WM_VSCROLL = 0x0031;
constexpr ULONG WM_HSCROLL = 0x0032;
constexpr ULONG WM_INITMENU = 0x0033;
constexpr ULONG WM_MENUSELECT = 0x0034;
constexpr ULONG WM_MENUEND = 0x0035;
constexpr ULONG WM_INITDLG = 0x003B;
constexpr ULONG WM_FORMATFRAME = 0x0041;
constexpr ULONG WM_UPDATEFRAME = 0x0042;
// mp1 is the presentation space and mp2 points to the rectangle. A non-null reply asks
// WinBeginPaint to fill with white, so a handler that painted the background itself must answer
// FALSE.
constexpr ULONG WM_ERASEBACKGROUND = 0x004F;
constexpr ULONG WM_MOUSEMOVE = 0x0070;
constexpr ULONG WM_BUTTON1DOWN = 0x0071;
constexpr ULONG WM_BUTTON1UP = 0x0072;
constexpr ULONG WM_BUTTON1DBLCLK = 0x0073;
constexpr ULONG WM_BUTTON2DOWN = 0x0074;
constexpr ULONG WM_BUTTON2UP = 0x0075;
constexpr ULONG WM_CHAR = 0x007A;
constexpr ULONG WM_BUTTON1CLICK = 0x0413;
constexpr ULONG WM_CONTEXTMENU = 0x041C;
// Start of the range for an application's own messages; the WMP_ numbers lie below it and cannot
// collide with that range.
constexpr ULONG WM_USER = 0x1000;

// Messages private to this window system (input routed to a window's thread).
constexpr ULONG WMP_SETFRAMEPOS = 0x0E01;  // mp1 = x,y  mp2 = cx,cy  (user moved or resized)
constexpr ULONG WMP_MINMAX = 0x0E02;       // mp1 = SWP_MINIMIZE / SWP_MAXIMIZE / SWP_RESTORE
constexpr ULONG WMP_MENUSELECT = 0x0E03;   // mp1 = item id: a menu item chosen by the user
constexpr ULONG WMP_SCROLLACTION = 0x0E04; // mp1 = command, mp2 = slider position
constexpr ULONG WMP_DISMISSBOX = 0x0E05;   // mp1 = button id: a message box answered
constexpr ULONG WMP_POINTERLEAVE = 0x0E07; // the pointer moved off this window onto another (or none)
constexpr ULONG WMP_FOCUSFRAME = 0x0E08; // a frame the user activated takes the focus, if still active
constexpr ULONG WMP_RULERROOM = 0x0E0A; // mp1 = cx,cy: the room the view's rulers take beside the frame
// Numbers in this group are not in order, and 0x0E06 is taken by WMP_ENDFILEDLG further down;
// check both places before adding one.
constexpr ULONG WMP_WHEEL = 0x0E09; // mp1 = x,y  mp2 = notches (forward > 0), KC_CTRL: a wheel turn

// Window styles.
constexpr ULONG WS_VISIBLE = 0x80000000;
constexpr ULONG WS_DISABLED = 0x40000000;
constexpr ULONG WS_CLIPCHILDREN = 0x20000000;
constexpr ULONG WS_CLIPSIBLINGS = 0x10000000;
constexpr ULONG WS_PARENTCLIP = 0x08000000;
constexpr ULONG WS_SAVEBITS = 0x04000000;
constexpr ULONG WS_SYNCPAINT = 0x02000000;
constexpr ULONG WS_MINIMIZED = 0x01000000;
constexpr ULONG WS_MAXIMIZED = 0x00800000;
constexpr ULONG WS_GROUP = 0x00010000;
constexpr ULONG WS_TABSTOP = 0x00020000;

// Class styles.
constexpr ULONG CS_MOVENOTIFY = 0x00000001;
constexpr ULONG CS_SIZEREDRAW = 0x00000004;
constexpr ULONG CS_HITTEST = 0x00000008;
constexpr ULONG CS_PUBLIC = 0x00000010;
constexpr ULONG CS_FRAME = 0x00000020;
// This and the CS_ bits below it equal the WS_ bits of the same names, so they mean the same in
// either word.
constexpr ULONG CS_CLIPCHILDREN = 0x20000000;
constexpr ULONG CS_CLIPSIBLINGS = 0x10000000;
constexpr ULONG CS_PARENTCLIP = 0x08000000;
constexpr ULONG CS_SAVEBITS = 0x04000000;
constexpr ULONG CS_SYNCPAINT = 0x02000000;

// Frame creation flags.
constexpr ULONG FCF_TITLEBAR = 0x00000001;
constexpr ULONG FCF_SYSMENU = 0x00000002;
constexpr ULONG FCF_MENU = 0x00000004;
constexpr ULONG FCF_SIZEBORDER = 0x00000008;
constexpr ULONG FCF_MINBUTTON = 0x00000010;
constexpr ULONG FCF_MAXBUTTON = 0x00000020;
// Both button bits together (0x10 | 0x20). A plain & test also succeeds with one of them; compare
// the masked value with FCF_MINMAX to require both.
constexpr ULONG FCF_MINMAX = 0x00000030;
constexpr ULONG FCF_VERTSCROLL = 0x00000040;
constexpr ULONG FCF_HORZSCROLL = 0x00000080;
constexpr ULONG FCF_DLGBORDER = 0x00000100;
constexpr ULONG FCF_BORDER = 0x00000200;
constexpr ULONG FCF_SHELLPOSITION = 0x00000400;
constexpr ULONG FCF_TASKLIST = 0x00000800;
constexpr ULONG FCF_NOBYTEALIGN = 0x00001000;
constexpr ULONG FCF_NOMOVEWITHOWNER = 0x00002000;
constexpr ULONG FCF_ICON = 0x00004000;
constexpr ULONG FCF_ACCELTABLE = 0x00008000;
constexpr ULONG FCF_SYSMODAL = 0x00010000;
constexpr ULONG FCF_MOUSEALIGN = 0x00040000;

// Frame control ids.
constexpr ULONG FID_SYSMENU = 0x8002;
constexpr ULONG FID_TITLEBAR = 0x8003;
constexpr ULONG FID_MINMAX = 0x8004;
constexpr ULONG FID_MENU = 0x8005;
constexpr ULONG FID_VERTSCROLL = 0x8006;
constexpr ULONG FID_HORZSCROLL = 0x8007;
// WinBeginPaint takes a window as a frame's client when it has this id and its parent is of class
// WC_FRAME.
constexpr ULONG FID_CLIENT = 0x8008;

// Window classes of the system.
inline constexpr const char* WC_FRAME = "#1";
// These are character pointers, so == between two of them compares addresses; compare the text
// through a string type or strcmp.
inline constexpr const char* WC_BUTTON = "#3";
inline constexpr const char* WC_MENU = "#4";
inline constexpr const char* WC_STATIC = "#5";
inline constexpr const char* WC_ENTRYFIELD = "#6";
inline constexpr const char* WC_SCROLLBAR = "#8";
inline constexpr const char* WC_TITLEBAR = "#9";
inline constexpr const char* WC_MSGBOX = "#msgbox";
inline constexpr const char* WC_MINMAX = "#minmax";
inline constexpr const char* WC_DESKTOP = "#desktop";

// WinSetWindowPos flags.
constexpr ULONG SWP_SIZE = 0x0001;
// Flags combine: size, move and show together are 0x000B.
constexpr ULONG SWP_MOVE = 0x0002;
constexpr ULONG SWP_ZORDER = 0x0004;
constexpr ULONG SWP_SHOW = 0x0008;
constexpr ULONG SWP_HIDE = 0x0010;
constexpr ULONG SWP_NOREDRAW = 0x0020;
constexpr ULONG SWP_NOADJUST = 0x0040;
constexpr ULONG SWP_ACTIVATE = 0x0080;
constexpr ULONG SWP_DEACTIVATE = 0x0100;
// This, SWP_MAXIMIZE and SWP_RESTORE also travel alone as mp1 of WMP_MINMAX.
constexpr ULONG SWP_MINIMIZE = 0x0400;
constexpr ULONG SWP_MAXIMIZE = 0x0800;
constexpr ULONG SWP_RESTORE = 0x1000;

// WinQueryWindow codes.
constexpr LONG QW_NEXT = 0;
// The QW_ codes are consecutive values, not bits, and cannot be combined.
constexpr LONG QW_PREV = 1;
constexpr LONG QW_TOP = 2;
constexpr LONG QW_BOTTOM = 3;
constexpr LONG QW_OWNER = 4;
constexpr LONG QW_PARENT = 5;

// Window data offsets.
constexpr LONG QWL_USER = 0;

// WinPeekMsg options.
constexpr ULONG PM_REMOVE = 0x0001;
// Zero, so it cannot be tested with &; WinPeekMsg keeps the message whenever PM_REMOVE is absent.
constexpr ULONG PM_NOREMOVE = 0x0000;

// System values.
constexpr LONG SV_CXSCREEN = 20;
constexpr LONG SV_CYSCREEN = 21;
constexpr LONG SV_CXVSCROLL = 22;
constexpr LONG SV_CYHSCROLL = 23;
constexpr LONG SV_CYTITLEBAR = 24;
constexpr LONG SV_CYMENU = 25;
constexpr LONG SV_CXSIZEBORDER = 26;
constexpr LONG SV_CYSIZEBORDER = 27;
constexpr LONG SV_CXDLGFRAME = 28;
constexpr LONG SV_CYDLGFRAME = 29;
constexpr LONG SV_CXBORDER = 30;
constexpr LONG SV_CYBORDER = 31;
constexpr LONG SV_CXMINMAXBUTTON = 32;
constexpr LONG SV_CYMINMAXBUTTON = 33;
constexpr LONG SV_CXICON = 34;
constexpr LONG SV_CYICON = 35;
// An upper bound for the SV_ indexes, not a value to query.
constexpr LONG SV_CSYSVALUES = 64;

// System colours.
constexpr LONG SYSCLR_WINDOW = -20;
// WinPaint.cpp turns the SYSCLR_ values into CLR_ colours in mapSystemColour; a new one needs a
// case there, or it reaches the drawing calls unchanged.
constexpr LONG SYSCLR_WINDOWTEXT = -21;
constexpr LONG SYSCLR_BACKGROUND = -22;

// System commands.
constexpr USHORT SC_SIZE = 0x8000;
// Several SC_ values equal FID_ ones (0x8002 is both SC_MINIMIZE and FID_SYSMENU), so the message
// has to tell which is meant.
constexpr USHORT SC_MOVE = 0x8001;
constexpr USHORT SC_MINIMIZE = 0x8002;
constexpr USHORT SC_MAXIMIZE = 0x8003;
constexpr USHORT SC_CLOSE = 0x8004;
constexpr USHORT SC_NEXT = 0x8005;
constexpr USHORT SC_APPMENU = 0x8006;
constexpr USHORT SC_SYSMENU = 0x8007;
constexpr USHORT SC_RESTORE = 0x8008;
constexpr USHORT SC_TASKMANAGER = 0x800B;
constexpr USHORT SC_HIDE = 0x8011;

// Command sources.
constexpr USHORT CMDSRC_OTHER = 0;
constexpr USHORT CMDSRC_PUSHBUTTON = 1;
constexpr USHORT CMDSRC_MENU = 2;
constexpr USHORT CMDSRC_ACCELERATOR = 3;

// Scroll bar commands and messages.
constexpr USHORT SB_LINEUP = 1;
constexpr USHORT SB_LINEDOWN = 2;
// The left and right codes repeat the up and down values, so one switch cannot list both;
// WM_HSCROLL or WM_VSCROLL gives the direction.
constexpr USHORT SB_LINELEFT = 1;
constexpr USHORT SB_LINERIGHT = 2;
constexpr USHORT SB_PAGEUP = 3;
constexpr USHORT SB_PAGEDOWN = 4;
constexpr USHORT SB_PAGELEFT = 3;
constexpr USHORT SB_PAGERIGHT = 4;
constexpr USHORT SB_SLIDERTRACK = 5;
constexpr USHORT SB_SLIDERPOSITION = 6;
constexpr USHORT SB_ENDSCROLL = 7;
// Zero, so a bar is horizontal when the SBS_VERT bit is clear.
constexpr ULONG SBS_HORZ = 0x0000;
constexpr ULONG SBS_VERT = 0x0001;
constexpr ULONG SBM_SETSCROLLBAR = 0x01A0;
constexpr ULONG SBM_SETPOS = 0x01A1;
constexpr ULONG SBM_QUERYPOS = 0x01A2;
constexpr ULONG SBM_QUERYRANGE = 0x01A3;
constexpr ULONG SBM_SETTHUMBSIZE = 0x01A6;

// Menu messages, styles and attributes.
constexpr ULONG MM_INSERTITEM = 0x0180;
constexpr ULONG MM_DELETEITEM = 0x0181;
constexpr ULONG MM_QUERYITEM = 0x0182;
constexpr ULONG MM_SETITEM = 0x0183;
constexpr ULONG MM_QUERYITEMCOUNT = 0x0184;
constexpr ULONG MM_REMOVEITEM = 0x0188;
constexpr ULONG MM_QUERYITEMTEXT = 0x018B;
constexpr ULONG MM_QUERYITEMTEXTLENGTH = 0x018C;
constexpr ULONG MM_SETITEMTEXT = 0x018E;
constexpr ULONG MM_ITEMPOSITIONFROMID = 0x018F;
constexpr ULONG MM_ITEMIDFROMPOSITION = 0x0190;
constexpr ULONG MM_QUERYITEMATTR = 0x0191;
constexpr ULONG MM_SETITEMATTR = 0x0192;
constexpr ULONG MM_ISITEMVALID = 0x0193;
constexpr USHORT MIS_TEXT = 0x0001;
constexpr USHORT MIS_SEPARATOR = 0x0004;
constexpr USHORT MIS_SUBMENU = 0x0010;
constexpr USHORT MIS_SYSCOMMAND = 0x0040;
constexpr USHORT MIA_NODISMISS = 0x0020;
constexpr USHORT MIA_CHECKED = 0x2000;
constexpr USHORT MIA_DISABLED = 0x4000;
constexpr USHORT MIA_HILITED = 0x8000;
// MIT_END, MIT_NONE and MIT_ERROR are the same -1, told apart by the call they are used with.
// Packed with MRFROMSHORT it arrives as 0xFFFF, so cast the reply to SHORT before comparing.
constexpr SHORT MIT_END = -1;
constexpr SHORT MIT_NONE = -1;
constexpr SHORT MIT_ERROR = -1;
constexpr SHORT MIT_LAST = -2;
constexpr SHORT MIT_FIRST = -3;

struct MENUITEM {
    SHORT iPosition;
    USHORT afStyle;
    USHORT afAttribute;
    USHORT id;
    // Has a meaning for items with MIS_SUBMENU.
    HWND hwndSubMenu;
    ULONG hItem;
};

// Message box styles and results.
constexpr ULONG MB_OK = 0x0000;
// The button sets are numbers in the lowest hex digit, not bits, so use just one. MB_YESNO |
// MB_ICONQUESTION is 0x0014: masking with 0x000F gives the buttons and with 0x00F0 the icon.
constexpr ULONG MB_OKCANCEL = 0x0001;
constexpr ULONG MB_RETRYCANCEL = 0x0002;
constexpr ULONG MB_ABORTRETRYIGNORE = 0x0003;
constexpr ULONG MB_YESNO = 0x0004;
constexpr ULONG MB_YESNOCANCEL = 0x0005;
constexpr ULONG MB_CANCEL = 0x0006;
constexpr ULONG MB_ENTER = 0x0007;
constexpr ULONG MB_ENTERCANCEL = 0x0008;
constexpr ULONG MB_NOICON = 0x0000;
constexpr ULONG MB_ICONQUESTION = 0x0010;
constexpr ULONG MB_ICONEXCLAMATION = 0x0020;
// Equals question and exclamation combined, so compare the masked icon digit instead of testing
// single bits.
constexpr ULONG MB_ICONASTERISK = 0x0030;
constexpr ULONG MB_ICONHAND = 0x0040;
constexpr ULONG MB_ERROR = MB_ICONHAND;
constexpr ULONG MB_APPLMODAL = 0x0000;
constexpr ULONG MB_SYSTEMMODAL = 0x1000;
constexpr ULONG MB_MOVEABLE = 0x4000;
// Results are numbered apart from the styles: MB_OK is 0 but MBID_OK is 1.
constexpr ULONG MBID_OK = 1;
constexpr ULONG MBID_CANCEL = 2;
constexpr ULONG MBID_ABORT = 3;
constexpr ULONG MBID_RETRY = 4;
constexpr ULONG MBID_IGNORE = 5;
constexpr ULONG MBID_YES = 6;
constexpr ULONG MBID_NO = 7;
constexpr ULONG MBID_HELP = 8;
constexpr ULONG MBID_ENTER = 9;
// Not a button: the result when the box could not be shown.
constexpr ULONG MBID_ERROR = 0xFFFF;

// Alarm styles.
constexpr ULONG WA_WARNING = 0;
constexpr ULONG WA_NOTE = 1;
constexpr ULONG WA_ERROR = 2;

// Keyboard.
constexpr USHORT KC_CHAR = 0x0001;
// The KC_ flags of a WM_CHAR say which of its fields are valid, so test the flag before reading
// the character or virtual key.
constexpr USHORT KC_VIRTUALKEY = 0x0002;
constexpr USHORT KC_SCANCODE = 0x0004;
constexpr USHORT KC_CTRL = 0x0010;
constexpr USHORT KC_ALT = 0x0020;
// Set when the key is released; a handler that ignores it acts twice for each stroke.
constexpr USHORT KC_KEYUP = 0x0040;
constexpr USHORT VK_BACKSPACE = 0x05;
constexpr USHORT VK_TAB = 0x06;
// The main Enter key; the one on the numeric keypad is VK_ENTER, so code that accepts Enter should
// check both.
constexpr USHORT VK_NEWLINE = 0x08;
constexpr USHORT VK_ESC = 0x0F;
constexpr USHORT VK_SPACE = 0x14;
constexpr USHORT VK_LEFT = 0x15;
constexpr USHORT VK_RIGHT = 0x17;
constexpr USHORT VK_ENTER = 0x1E;

// Clipboard.
constexpr ULONG CF_TEXT = 1;
constexpr ULONG CF_BITMAP = 2;
// Tells how the data is held: text goes with CFI_POINTER, a bitmap with CFI_HANDLE.
constexpr ULONG CFI_POINTER = 0x0400;
constexpr ULONG CFI_HANDLE = 0x0200;

// Popup menus.
constexpr ULONG PU_POSITIONONITEM = 0x0001;
// These PU_ flags are for popup menus; PU_PELS, passed to GpiCreatePS, shares the prefix but
// belongs to another set.
constexpr ULONG PU_HCONSTRAIN = 0x0002;
constexpr ULONG PU_VCONSTRAIN = 0x0004;
constexpr ULONG PU_NONE = 0x0000;
constexpr ULONG PU_MOUSEBUTTON1 = 0x0008;
constexpr ULONG PU_MOUSEBUTTON2 = 0x0010;
constexpr ULONG PU_KEYBOARD = 0x0200;

// The standard file dialog.
constexpr LONG CCHMAXPATH = 260;
constexpr ULONG FDS_CENTER = 0x00000001;
constexpr ULONG FDS_HELPBUTTON = 0x00000004;
constexpr ULONG FDS_OPEN_DIALOG = 0x00000100;
constexpr ULONG FDS_SAVEAS_DIALOG = 0x00000200;
constexpr ULONG FDS_ENABLEFILELB = 0x00008000;
// Ours: the dialog refuses the name of an existing file itself, with a
// note, and stays open for another name.
constexpr ULONG FDS_REFUSE_EXISTING = 0x01000000;
constexpr LONG DID_FILEDLG_OK = 1;
constexpr LONG DID_FILEDLG_CANCEL = 2;

// Carries both the request and the answer: the caller fills it in, and the dialog writes the
// outcome back into it.
struct FILEDLG {
    ULONG cbSize;
    ULONG fl;
    ULONG ulUser;
    // The button that ended the dialog, DID_FILEDLG_OK or DID_FILEDLG_CANCEL; look at it before
    // using the file name.
    LONG lReturn;
    LONG lSRC;
    PCSZ pszTitle;
    PCSZ pszOKButton;
    PVOID pfnDlgProc;
    PCSZ pszIType;
    PVOID papszITypeList;
    PCSZ pszIDrive;
    PVOID papszIDriveList;
    HMODULE hMod;
    // Holds the suggested name going in and the chosen path coming out; with the closing zero, at
    // most 259 characters fit.
    CHAR szFullFile[CCHMAXPATH];
    PVOID papszFQFilename;
    ULONG ulFQFCount;
    USHORT usDlgId;
    SHORT x;
    SHORT y;
    SHORT sEAType;
};

inline constexpr const char* WC_FILEDLG = "#filedlg";
// Belongs to the WMP_ numbers above and fills the place between WMP_DISMISSBOX and
// WMP_POINTERLEAVE.
constexpr ULONG WMP_ENDFILEDLG = 0x0E06;  // mp1 = DID_FILEDLG_OK / CANCEL, mp2 = the chosen path (copied)
