// The root of the window-system model: every window, class and queue, the
// system values, the pointer, focus and system-modal window, and the alarms.
// One recursive lock guards it; window procedures are never called with it
// held.
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/win/DesktopObserver.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/Window.h"

// The press of pointer button 1 that its release may turn into a click:
// the window pressed, the screen position, whether the pointer has moved
// since, and whether the press was the second of a double click.
struct ButtonPress {
    HWND window = NULLHANDLE;
    POINTL at{0, 0};
    bool moved = false;
    bool second = false;
};

struct WindowClass {
    std::string name;
    PFNWP proc = nullptr;
    ULONG style = 0;
    ULONG windowData = 0;
    bool systemClass = false;
};

class Desktop {
public:
    static Desktop& instance();

    std::recursive_mutex& lock() { return lock_; }

    // Windows (the caller holds lock()).
    Window* find(HWND hwnd);
    // The frame window of this handle, or null.
    Window* findFrame(HWND hwnd);
    // The first child of the desktop that is a frame and no dialog: the
    // application's main window; 0 when there is none.
    HWND firstTopLevelFrame();
    // The first child of the desktop of window class CLS; 0 when none.
    HWND firstTopLevelOfClass(const char* cls);
    std::shared_ptr<Window> findShared(HWND hwnd);
    Window& add(std::shared_ptr<Window> window);
    void remove(HWND hwnd);
    HWND newHandle();
    std::vector<HWND> allWindows();

    // Classes.
    bool registerClass(const WindowClass& cls);
    const WindowClass* findClass(const std::string& name);

    // Queues.
    std::shared_ptr<MessageQueue> createQueue(TID thread, LONG sizeHint);
    void destroyQueue(HMQ hmq);
    std::vector<std::shared_ptr<MessageQueue>> queues();
    static std::shared_ptr<MessageQueue>& currentQueue();
    // True when every queue of a thread that has not ended waits for a
    // message with nothing to deliver (the caller does not hold lock()).
    bool everyQueueIdle();

    // System values.
    LONG sysValue(LONG index);
    void setSysValue(LONG index, LONG value);

    // Pointer, button 1 held down (window 0 when up), focus, system-modal
    // window.
    POINTL pointer;
    // The window the pointer was last moved over, told when it leaves.
    HWND pointerWindow = NULLHANDLE;
    ButtonPress button1;
    HWND focus = NULLHANDLE;
    HWND sysModal = NULLHANDLE;

    // Clipboard: data by format (bitmaps belong to the clipboard), and the
    // thread that has it open.
    std::map<ULONG, ULONG> clipboard;
    TID clipboardOwner = 0;

    // The popup menu that is open, its parent and position (parent's
    // coordinates).
    HWND openPopup = NULLHANDLE;
    HWND popupParent = NULLHANDLE;
    POINTL popupAt{0, 0};

    // Alarms sounded (WinAlarm), by style.
    std::vector<ULONG> alarms;
    // Whether the view draws the rulers of frames that have them.
    bool rulersShown = false;

    // Observers.
    void addObserver(DesktopObserver* observer);
    void removeObserver(DesktopObserver* observer);
    void notify(HWND hwnd, DesktopChange change);
    // Tells the observers which pels of the window's surface changed.
    void notifySurface(HWND hwnd, const RECTL& rect);

    // Back to a fresh desktop of the given size: no windows but the desktop
    // and object windows, no application classes, default system values.
    void reset(LONG cx, LONG cy);

private:
    Desktop();
    void createRootWindows(LONG cx, LONG cy);
    void setDefaultSysValues(LONG cx, LONG cy);
    void releaseClipboard();

    std::recursive_mutex lock_;
    std::map<HWND, std::shared_ptr<Window>> windows_;
    std::map<std::string, WindowClass> classes_;
    std::map<HMQ, std::shared_ptr<MessageQueue>> queues_;
    std::vector<LONG> sysValues_;
    std::vector<DesktopObserver*> observers_;
    HWND nextHandle_ = 0x80000001;
    HMQ nextQueue_ = 0x40000001;
};

// Registers the window classes of the system (frame, controls, menus...).
void registerSystemClasses(Desktop& desktop);
