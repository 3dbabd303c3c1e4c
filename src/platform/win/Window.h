// The model's record of one window: everything the window system knows of
// it. Windows are kept by Desktop and reached through their handles.
#pragma once

#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/win/ControlState.h"
#include "platform/win/WinTypes.h"

class MenuModel;
struct FrameRulers;
class MessageQueue;
class Surface;
struct DialogState;

// State of a scroll bar control.
struct ScrollBarState {
    SHORT position = 0;
    SHORT first = 0;
    SHORT last = 0;
    SHORT thumbVisible = 0;
    SHORT thumbTotal = 0;
};

// State of a frame window.
struct FrameState {
    ULONG createFlags = 0;
    bool minimized = false;
    bool maximized = false;
    LONG restoreX = 0;
    LONG restoreY = 0;
    LONG restoreCx = 0;
    LONG restoreCy = 0;
    // The status line: a text and a progress in percent (-1: none), and a
    // note shown over the text until its time is up.
    std::string statusText;
    LONG statusProgress = -1;
    std::string statusNote;
    std::chrono::steady_clock::time_point statusNoteUntil{};
    // The window inside the frame that had the focus last; it gets the
    // focus back when the frame is activated again.
    HWND focusSave = NULLHANDLE;
    // The rulers the view draws beside the client, if any, and the pel of
    // the client's picture at its origin.
    std::shared_ptr<const FrameRulers> rulers;
    POINTL rulerOrigin{0, 0};
    // The room the view's rulers take left of and below the frame (none
    // while it shows none): a maximised frame leaves it free.
    SIZEL rulerRoom{0, 0};

    // What the status line shows at NOW: the note while it lasts, else the text.
    const std::string& shownStatus(std::chrono::steady_clock::time_point now) const
    {
        return now < statusNoteUntil ? statusNote : statusText;
    }
};

struct Window {
    HWND handle = NULLHANDLE;
    std::string className;
    PFNWP proc = nullptr;
    ULONG classStyle = 0;
    HWND parent = NULLHANDLE;
    HWND owner = NULLHANDLE;
    std::vector<HWND> children;  // z-order: front is the top
    ULONG style = 0;
    ULONG id = 0;
    LONG x = 0;
    LONG y = 0;
    LONG cx = 0;
    LONG cy = 0;
    std::string text;
    std::vector<BYTE> windowData;
    std::map<LONG, PVOID> windowPointers;  // pointers stored at window data offsets
    std::shared_ptr<MessageQueue> queue;
    HWND activeChild = NULLHANDLE;
    int modalDisables = 0;  // open modal windows that disabled this one
    bool systemClass = false;
    bool created = false;
    bool destroying = false;

    // Painting.
    bool invalid = false;
    RECTL invalidRect{0, 0, 0, 0};
    bool eraseNeeded = false;
    std::shared_ptr<Surface> surface;
    HDC windowDC = NULLHANDLE;

    // Kind-specific state.
    FrameState frame;
    ScrollBarState scrollBar;
    std::shared_ptr<MenuModel> menu;
    std::shared_ptr<void> extra;  // state of a control class that needs more
    ControlState control;                 // buttons, entry fields, sliders, statics
    std::shared_ptr<DialogState> dialog;  // set on dialog frames only
};
