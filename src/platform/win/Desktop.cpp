/*
 * Keeps windows, classes and queues in maps keyed by handle or name, and the system values in a
 * table read by index. The constructor fills all of it through reset, which also serves to start
 * afresh later. The two top-level searches, everyQueueIdle and reset take the lock themselves; the
 * other methods leave locking to their caller. Windows and queues are held by shared pointers, so
 * removing one from its map does not destroy it while somebody still holds it.
 */
#include "platform/win/Desktop.h"

#include <algorithm>

#include "platform/base/ReleaseRetry.h"
#include "platform/dos/ThreadRegistry.h"
#include "platform/gpi/GpiApi.h"
#include "platform/win/ControlTypes.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/WinApi.h"

Desktop& Desktop::instance()
{
    static Desktop desktop;
    return desktop;
}

Desktop::Desktop()
{
    reset(1024, 768);
}

Window* Desktop::find(HWND hwnd)
{
    auto it = windows_.find(hwnd);
    return it == windows_.end() ? nullptr : it->second.get();
}

// Relies on the desktop window being in the map, which createRootWindows sees to. As the lock is
// recursive, a caller may already hold it.
HWND Desktop::firstTopLevelFrame()
{
    std::lock_guard<std::recursive_mutex> guard(lock());
    for (HWND child : find(HWND_DESKTOP)->children) {
        Window* window = find(child);
        // A dialog is a frame window too, so the class alone does not tell it from a main window.
        if (window && window->className == WC_FRAME && !window->dialog)
            return child;
    }
    return NULLHANDLE;
}

HWND Desktop::firstTopLevelOfClass(const char* cls)
{
    std::lock_guard<std::recursive_mutex> guard(lock());
    for (HWND child : find(HWND_DESKTOP)->children) {
        Window* window = find(child);
        if (window && window->className == cls)
            return child;
    }
    return NULLHANDLE;
}

Window* Desktop::findFrame(HWND hwnd)
{
    Window* window = find(hwnd);
    return window && window->className == WC_FRAME ? window : nullptr;
}

// For callers that go on using the window after releasing the lock: their pointer keeps it alive
// even if it is removed meanwhile, which the plain pointer from find does not.
std::shared_ptr<Window> Desktop::findShared(HWND hwnd)
{
    auto it = windows_.find(hwnd);
    return it == windows_.end() ? nullptr : it->second;
}

Window& Desktop::add(std::shared_ptr<Window> window)
{
    // Taken before the move, which leaves the parameter empty.
    Window& ref = *window;
    windows_[window->handle] = std::move(window);
    return ref;
}

void Desktop::remove(HWND hwnd)
{
    windows_.erase(hwnd);
}

HWND Desktop::newHandle()
{
    // The counter is not rewound by reset, so a handle kept from before a reset does not match a
    // newer window: after 0x80000001 comes 0x80000002, whatever was removed.
    return nextHandle_++;
}

std::vector<HWND> Desktop::allWindows()
{
    std::vector<HWND> result;
    for (auto& [hwnd, window] : windows_)
        result.push_back(hwnd);
    return result;
}

bool Desktop::registerClass(const WindowClass& cls)
{
    auto it = classes_.find(cls.name);
    // An application may replace its own class by registering the name again, but not a system
    // class.
    if (it != classes_.end() && it->second.systemClass)
        return false;
    classes_[cls.name] = cls;
    return true;
}

const WindowClass* Desktop::findClass(const std::string& name)
{
    auto it = classes_.find(name);
    return it == classes_.end() ? nullptr : &it->second;
}

std::shared_ptr<MessageQueue> Desktop::createQueue(TID thread, LONG sizeHint)
{
    auto queue = std::make_shared<MessageQueue>(nextQueue_++, thread, sizeHint);
    queues_[queue->handle()] = queue;
    return queue;
}

void Desktop::destroyQueue(HMQ hmq)
{
    queues_.erase(hmq);
}

std::vector<std::shared_ptr<MessageQueue>> Desktop::queues()
{
    std::vector<std::shared_ptr<MessageQueue>> result;
    for (auto& [hmq, queue] : queues_)
        result.push_back(queue);
    return result;
}

// Copies the queue list under the lock and asks the queues after releasing it; the shared pointers
// keep them alive meanwhile. Queues of ended threads are skipped, and with no queues at all the
// answer is true.
bool Desktop::everyQueueIdle()
{
    std::vector<std::shared_ptr<MessageQueue>> all;
    {
        std::lock_guard<std::recursive_mutex> guard(lock());
        all = queues();
    }
    for (auto& queue : all) {
        if (ThreadRegistry::instance().stateOf(queue->thread()) == ThreadState::Ended)
            continue;
        if (!queue->idle())
            return false;
    }
    return true;
}

std::shared_ptr<MessageQueue>& Desktop::currentQueue()
{
    // One slot per thread, empty at first; it is returned by reference so that the caller can fill
    // or clear it.
    thread_local std::shared_ptr<MessageQueue> queue;
    return queue;
}

LONG Desktop::sysValue(LONG index)
{
    // An index outside the table reads as 0, and setSysValue ignores it.
    if (index < 0 || index >= static_cast<LONG>(sysValues_.size()))
        return 0;
    return sysValues_[static_cast<std::size_t>(index)];
}

void Desktop::setSysValue(LONG index, LONG value)
{
    if (index >= 0 && index < static_cast<LONG>(sysValues_.size()))
        sysValues_[static_cast<std::size_t>(index)] = value;
}

void Desktop::addObserver(DesktopObserver* observer)
{
    observers_.push_back(observer);
}

void Desktop::removeObserver(DesktopObserver* observer)
{
    // Takes out every entry of this observer; one added twice is told of each change twice until
    // then.
    observers_.erase(std::remove(observers_.begin(), observers_.end(), observer), observers_.end());
}

void Desktop::notify(HWND hwnd, DesktopChange change)
{
    // An observer must not add or remove observers from inside the call, as that would invalidate
    // this loop's iterators.
    for (DesktopObserver* observer : observers_)
        observer->desktopChanged(hwnd, change);
}

void Desktop::notifySurface(HWND hwnd, const RECTL& rect)
{
    for (DesktopObserver* observer : observers_)
        observer->surfaceChanged(hwnd, rect);
}

void Desktop::setDefaultSysValues(LONG cx, LONG cy)
{
    // Sizes the table first; setSysValue would ignore every index while it is empty.
    sysValues_.assign(SV_CSYSVALUES, 0);
    setSysValue(SV_CXSCREEN, cx);
    setSysValue(SV_CYSCREEN, cy);
    setSysValue(SV_CXVSCROLL, 16);
    setSysValue(SV_CYHSCROLL, 16);
    setSysValue(SV_CYTITLEBAR, 20);
    setSysValue(SV_CYMENU, 20);
    setSysValue(SV_CXSIZEBORDER, 4);
    setSysValue(SV_CYSIZEBORDER, 4);
    setSysValue(SV_CXDLGFRAME, 3);
    setSysValue(SV_CYDLGFRAME, 3);
    setSysValue(SV_CXBORDER, 1);
    setSysValue(SV_CYBORDER, 1);
    setSysValue(SV_CXMINMAXBUTTON, 20);
    setSysValue(SV_CYMINMAXBUTTON, 20);
    setSysValue(SV_CXICON, 160);
    setSysValue(SV_CYICON, 32);
    // With this cell, 40 dialog units across are 40 * 6 / 4 = 60 pixels, and 8 units up are 8 * 12
    // / 8 = 12.
    setSysValue(SV_CXDLGCHAR, 6);
    setSysValue(SV_CYDLGCHAR, 12);
}

void Desktop::createRootWindows(LONG cx, LONG cy)
{
    auto desktop = std::make_shared<Window>();
    desktop->handle = HWND_DESKTOP;
    desktop->className = WC_DESKTOP;
    desktop->proc = WinDefWindowProc;
    desktop->style = WS_VISIBLE;
    desktop->cx = cx;
    desktop->cy = cy;
    desktop->created = true;
    add(desktop);

    // The object window gets no size and no WS_VISIBLE, unlike the desktop window.
    auto object = std::make_shared<Window>();
    object->handle = HWND_OBJECT;
    object->className = WC_DESKTOP;
    object->proc = WinDefWindowProc;
    object->created = true;
    add(object);
}

void Desktop::releaseClipboard()
{
    auto bitmap = clipboard.find(CF_BITMAP);
    if (bitmap != clipboard.end())
        releaseRetrying([data = bitmap->second] { return GpiDeleteBitmap(data) == TRUE; });
    clipboard.clear();
    clipboardOwner = 0;
}

void Desktop::reset(LONG cx, LONG cy)
{
    std::lock_guard<std::recursive_mutex> guard(lock_);
    // Queues are shut down before the map lets go of them, because a thread may still hold its own
    // in currentQueue. Observers stay registered and are not notified here.
    for (auto& [hmq, queue] : queues_)
        queue->shutdown();
    queues_.clear();
    windows_.clear();
    classes_.clear();
    // Passes this object on because the first reset runs inside the constructor, when instance()
    // cannot be called again yet. It must follow the clearing of the classes.
    registerSystemClasses(*this);
    setDefaultSysValues(cx, cy);
    createRootWindows(cx, cy);
    releaseClipboard();
    openPopup = NULLHANDLE;
    popupParent = NULLHANDLE;
    pointer = POINTL{0, 0};
    pointerWindow = NULLHANDLE;
    button1 = ButtonPress{};
    focus = NULLHANDLE;
    sysModal = NULLHANDLE;
    alarms.clear();
    rulersShown = false;
}
