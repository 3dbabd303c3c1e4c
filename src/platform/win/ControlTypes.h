// Constants and records of dialogs and their controls: dialog results,
// button, entry field, static and slider styles, messages and
// notification codes, frame styles of dialogs, and the system values that
// give the size of a dialog unit.
#pragma once

#include "platform/win/WinTypes.h"

// Dialog results.
constexpr ULONG DID_OK = 1;
constexpr ULONG DID_CANCEL = 2;
constexpr ULONG DID_ERROR = 0xFFFF;

// Frame styles that place a dialog: relative to the screen or to the
// pointer instead of the owner window.
constexpr ULONG FS_SCREENALIGN = 0x00000200;
constexpr ULONG FS_MOUSEALIGN = 0x00000400;

// The character cell of the dialog font in pixels; a dialog unit is a
// quarter of its width and an eighth of its height. The view reports the
// real cell; headless it is 6 x 12.
constexpr LONG SV_CXDLGCHAR = 62;
constexpr LONG SV_CYDLGCHAR = 63;

// Button styles: the kind in the low bits, flags above.
constexpr ULONG BS_PUSHBUTTON = 0x0000;
constexpr ULONG BS_CHECKBOX = 0x0001;
constexpr ULONG BS_AUTOCHECKBOX = 0x0002;
constexpr ULONG BS_RADIOBUTTON = 0x0003;
constexpr ULONG BS_AUTORADIOBUTTON = 0x0004;
constexpr ULONG BS_PRIMARYSTYLES = 0x000F;
constexpr ULONG BS_HELP = 0x0100;
constexpr ULONG BS_SYSCOMMAND = 0x0200;
constexpr ULONG BS_DEFAULT = 0x0400;
constexpr ULONG BS_NOPOINTERFOCUS = 0x0800;

// Button messages and notifications.
constexpr ULONG BM_CLICK = 0x0120;
constexpr ULONG BM_QUERYCHECK = 0x0124;
constexpr ULONG BM_SETCHECK = 0x0125;
constexpr USHORT BN_CLICKED = 1;

// Entry field styles, messages and notifications.
constexpr ULONG ES_LEFT = 0x0000;
constexpr ULONG ES_CENTER = 0x0001;
constexpr ULONG ES_RIGHT = 0x0002;
constexpr ULONG ES_AUTOSCROLL = 0x0004;
constexpr ULONG ES_MARGIN = 0x0008;
constexpr ULONG ES_READONLY = 0x0020;
constexpr ULONG EM_SETSEL = 0x0142;
constexpr ULONG EM_SETTEXTLIMIT = 0x0143;
constexpr ULONG EM_QUERYREADONLY = 0x014A;
constexpr ULONG EM_SETREADONLY = 0x014B;
constexpr USHORT EN_SETFOCUS = 1;
constexpr USHORT EN_KILLFOCUS = 2;
constexpr USHORT EN_CHANGE = 4;
constexpr USHORT EN_SCROLL = 8;

// The text limit of a new entry field.
constexpr SHORT ENTRYFIELD_DEFAULTLIMIT = 32;

// Static styles: the kind in the low bits, text placement (DT_) above.
constexpr ULONG SS_TEXT = 0x0001;
constexpr ULONG SS_GROUPBOX = 0x0002;
constexpr ULONG SS_BITMAP = 0x0004;
constexpr ULONG SS_FGNDRECT = 0x0005;
constexpr ULONG SS_BKGNDRECT = 0x0007;
constexpr ULONG SS_FGNDFRAME = 0x0008;
constexpr ULONG SS_BKGNDFRAME = 0x000A;
constexpr ULONG SS_PRIMARYSTYLES = 0x001F;
constexpr ULONG DT_LEFT = 0x0000;
constexpr ULONG DT_CENTER = 0x0100;
constexpr ULONG DT_RIGHT = 0x0200;
constexpr ULONG DT_TOP = 0x0000;
constexpr ULONG DT_VCENTER = 0x0400;
constexpr ULONG DT_BOTTOM = 0x0800;
constexpr ULONG DT_MNEMONIC = 0x2000;
constexpr ULONG DT_WORDBREAK = 0x4000;

// Sliders.
inline constexpr const char* WC_SLIDER = "#38";
constexpr ULONG SLS_HORIZONTAL = 0x0000;
constexpr ULONG SLS_VERTICAL = 0x0001;
constexpr ULONG SLS_PRIMARYSCALE1 = 0x0000;
constexpr ULONG SLM_QUERYSLIDERINFO = 0x0370;
constexpr ULONG SLM_SETSLIDERINFO = 0x0371;
constexpr USHORT SMA_SLIDERARMPOSITION = 3;
constexpr USHORT SMA_RANGEVALUE = 0;
constexpr USHORT SMA_INCREMENTVALUE = 1;
constexpr USHORT SLN_CHANGE = 1;
constexpr USHORT SLN_SLIDERTRACK = 2;

// Creation data of a slider (ctlData of WinCreateWindow): the number of
// positions of each scale and their spacing in pixels (0: fit the shaft).
struct SLDCDATA {
    ULONG cbSize;
    USHORT usScale1Increments;
    USHORT usScale1Spacing;
    USHORT usScale2Increments;
    USHORT usScale2Spacing;
};

// Shift+Tab: the focus goes back to the previous tab stop of a dialog.
constexpr USHORT VK_BACKTAB = 0x07;

// Messages private to this window system: user input routed to a control's
// own thread.
constexpr ULONG WMP_FOCUSCONTROL = 0x0E40;  // the user puts the focus on this control
constexpr ULONG WMP_PRESSBUTTON = 0x0E41;   // the user clicks this button
constexpr ULONG WMP_SLIDERMOVE = 0x0E42;    // mp1 = new arm position: the user drags the arm there
