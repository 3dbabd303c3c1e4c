// Reads the running application the way a scenario names it: plot windows
// are the frames among the main client's children that carry a PlotWindow,
// named by their base title; with several of one title the newest (highest
// frame handle) is meant and TITLE#2 is the second newest. Everything is
// read from the window-system model under the desktop lock, without platform
// calls, so that armed fault injections stay for the application.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/testing/HeadlessDriver.h"
#include "platform/win/WinTypes.h"

class Surface;
class PlotWindow;
struct Window;

struct PlotWindowInfo {
    HWND frame = NULLHANDLE;
    HWND client = NULLHANDLE;
    std::string title;  // the base title, PlotWindow::title
    HWND horzScrollBar = NULLHANDLE;
    HWND vertScrollBar = NULLHANDLE;
    TID thread = 0;  // the window thread
};

struct PictureInfo {
    LONG width = 0;
    LONG height = 0;
    bool finished = false;
    bool live = false;
    HBITMAP bitmap = NULLHANDLE; // known once the picture is finished or live
    TID calcThread = 0; // the calculation thread started last; 0 before one started
};

// Position (in the parent's coordinates) and size of a window.
struct WindowBox {
    LONG x = 0;
    LONG y = 0;
    LONG cx = 0;
    LONG cy = 0;
};

// A control of a dialog as print dialog shows it.
struct DialogControlInfo {
    USHORT id = 0;
    std::string text;
    bool checkable = false;  // a check box or radio button
    USHORT checkState = 0;
    bool readOnly = false;
    bool slider = false;
    SHORT sliderPosition = 0;
};

// A plot window name split into its base title and rank (1: the newest).
struct WindowName {
    std::string title;
    std::size_t rank = 1;
};

class AppInspector {
public:
    explicit AppInspector(HeadlessDriver& driver);

    // Every plot window, newest first. Remembers each one's thread until
    // the window is gone and its thread has ended.
    std::vector<PlotWindowInfo> plotWindows();
    // The plot window NAME designates, if it exists.
    std::optional<PlotWindowInfo> find(const std::string& name);
    // The name that designates WINDOW among the windows listed.
    static std::string nameOf(const PlotWindowInfo& window, const std::vector<PlotWindowInfo>& windows);
    static WindowName parseName(const std::string& name);

    std::optional<PictureInfo> picture(HWND frame);
    std::optional<WindowBox> box(HWND hwnd);
    bool exists(HWND hwnd);
    // True when BAR is a child of FRAME, which is how a frame shows it.
    bool barShown(HWND frame, HWND bar);
    // The progress values P of the titles "TITLE P %" the frame has shown.
    std::vector<long long> progress(const PlotWindowInfo& window);
    std::shared_ptr<Surface> surface(HWND hwnd);

    // The controls of a dialog in z-order, its frame controls left out.
    std::vector<DialogControlInfo> dialogControls(HWND dialog);
    // True when the open popup menu has item ID, in a submenu or not.
    bool popupHasItem(USHORT id);
    // The owner of the popup menu open now; NULLHANDLE when none is open.
    HWND popupOwner();

    // Threads of the windows with this base title seen so far that have
    // not ended.
    std::vector<TID> liveThreads(const std::string& title);
    static bool threadEnded(TID thread);

private:
    // The PlotWindow of a frame (the caller holds the desktop lock).
    static PlotWindow* plotWindowOf(Window& frame);
    static Window* childWithId(Window& parent, ULONG id);
    // Drops the windows seen that are gone and whose threads have ended.
    void forgetEnded();

    HeadlessDriver& driver_;
    std::map<HWND, PlotWindowInfo> seen_;
};
