// What a view of the desktop is told when the model changes. Observers are
// called with the desktop lock held: they only record what changed and
// return at once (the view reads the model later, on its own thread).
#pragma once

#include "platform/base/BaseTypes.h"

enum class DesktopChange {
    Created,
    Destroyed,
    Text,
    Geometry,
    Visibility,
    Enabled,
    Parent,
    ZOrder,
    Menu,
    ScrollBar,
    Focus,
    Active,
    SysModal,
    Surface,
    Clipboard,
    Control,
    MessageBox,
    Status,
    Rulers,
};

class DesktopObserver {
public:
    virtual ~DesktopObserver() = default;
    virtual void desktopChanged(HWND hwnd, DesktopChange change) = 0;
    // Pels inside RECT of the window's surface changed (surface coordinates,
    // origin lower left). Observers that need no rectangle hear a Surface
    // change.
    virtual void surfaceChanged(HWND hwnd, const RECTL& rect)
    {
        desktopChanged(hwnd, DesktopChange::Surface);
    }
};
