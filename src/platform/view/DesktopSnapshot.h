// A copy of the parts of the window-system model that the view shows,
// read in one go under the desktop lock, so that the widgets can be
// updated afterwards without holding it.
#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/view/ModelGeometry.h"
#include "platform/win/Window.h"

class Surface;

// One window as the view needs it.
struct WindowRecord {
    HWND hwnd = NULLHANDLE;
    HWND parent = NULLHANDLE;
    HWND owner = NULLHANDLE;
    HWND activeChild = NULLHANDLE;
    ULONG id = 0;
    std::string className;
    bool systemClass = false;
    ModelRect rect;
    ULONG style = 0;
    std::string text;
    FrameState frame;
    ScrollBarState scrollBar;
    ControlState control;
    // Frames: the area inside the border, title bar and menu (frame
    // coordinates).
    RECTL inner{0, 0, 0, 0};
    std::shared_ptr<Surface> surface;
    std::vector<HWND> children;  // top of the z-order first

    bool visible() const { return (style & WS_VISIBLE) != 0; }
};

// One item of a menu, with its submenu.
struct MenuEntry {
    USHORT id = 0;
    std::string text;
    USHORT style = 0;
    USHORT attribute = 0;
    std::vector<MenuEntry> submenu;

    bool operator==(const MenuEntry&) const = default;
};

// An open file dialog.
struct FileDialogRecord {
    HWND hwnd = NULLHANDLE;
    HWND owner = NULLHANDLE;
    std::string title;
    std::string okButton;
    std::string fileName;
    ULONG flags = 0;
    // Why the dialog refused the last name, and how many it refused.
    std::string note;
    int refusals = 0;
};

// An open message box.
struct MessageBoxRecord {
    HWND hwnd = NULLHANDLE;
    HWND owner = NULLHANDLE;
    std::string text;
    std::string caption;
    ULONG style = 0;
};

class DesktopSnapshot {
public:
    // Reads the model; takes the desktop lock for the duration.
    static DesktopSnapshot capture();

    const WindowRecord* find(HWND hwnd) const;
    // The frame control (or other child) with this id, or nullptr.
    const WindowRecord* control(HWND frame, ULONG id) const;
    // Items of a menu window; empty when it has none.
    const std::vector<MenuEntry>& menu(HWND menuWindow) const;
    // Position of the window's lower-left corner on the desktop.
    POINTL desktopOrigin(HWND hwnd) const;
    // True when hwnd is ancestor or lies inside it.
    bool within(HWND hwnd, HWND ancestor) const;
    // True when the window and all its ancestors are visible.
    bool shown(HWND hwnd) const;

    LONG desktopCx = 0;
    LONG desktopCy = 0;
    // The application's frame on the desktop (the one with a client) and
    // its client; 0 when there is none yet.
    HWND mainFrame = NULLHANDLE;
    HWND mainClient = NULLHANDLE;
    // The progress the main frame's status line shows (its active plot
    // frame's); STATUS_NO_PROGRESS for none.
    LONG mainProgress = -1;
    // Frames inside the main client, top of the z-order first.
    std::vector<HWND> plotFrames;
    // Open dialogs, wherever they live, in no particular order.
    std::vector<HWND> dialogs;
    std::vector<MessageBoxRecord> messageBoxes;
    std::vector<FileDialogRecord> fileDialogs;
    HWND focus = NULLHANDLE;
    // The popup menu that is open, its parent and where it opens (parent's
    // coordinates).
    HWND openPopup = NULLHANDLE;
    HWND popupParent = NULLHANDLE;
    POINTL popupAt{0, 0};
    HBITMAP clipboardBitmap = NULLHANDLE;
    std::size_t alarms = 0;
    // Whether frames with rulers show them.
    bool rulersShown = false;

private:
    void addModalWindow(const Window& window);
    void findMainFrame();

    std::map<HWND, WindowRecord> windows_;
    std::map<HWND, std::vector<MenuEntry>> menus_;
};
