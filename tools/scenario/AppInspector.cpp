/*
 * Answers questions about the application's windows by looking up handles in the desktop's model
 * and copying what it finds into plain structs. Window pointers are followed only while the
 * desktop lock is held, and callers receive handles and values instead. plotWindows() is the base
 * of the naming: find() counts through its newest-first list, and liveThreads() uses it to refresh
 * seen_, which can outlast the frames. Progress and thread states come from the driver's title
 * history and the thread registry.
 */
#include "scenario/AppInspector.h"

#include <algorithm>
#include <mutex>

#include "platform/dos/ThreadRegistry.h"
#include "platform/win/ControlTypes.h"
#include "platform/win/Desktop.h"
#include "platform/win/MenuModel.h"
#include "platform/win/MessageQueue.h"
#include "plot/PlotWindow.h"
#include "scenario/WordNumbers.h"

namespace {

using Guard = std::lock_guard<std::recursive_mutex>;

Desktop& desk()
{
    return Desktop::instance();
}

}  // namespace

AppInspector::AppInspector(HeadlessDriver& driver) : driver_(driver) {}

// Returns the first child with this id, passing over handles the desktop no longer finds. The
// caller must hold the desktop lock for as long as it uses the result.
Window* AppInspector::childWithId(Window& parent, ULONG id)
{
    for (HWND child : parent.children) {
        Window* window = desk().find(child);
        if (window && window->id == id)
            return window;
    }
    return nullptr;
}

PlotWindow* AppInspector::plotWindowOf(Window& frame)
{
    Window* client = childWithId(frame, FID_CLIENT);
    if (!client)
        return nullptr;
    // Looks slot 0 up with find() so that asking never adds an entry to the window's map; a client
    // without that slot is not a plot window, or not one yet.
    auto it = client->windowPointers.find(0);
    return it == client->windowPointers.end() ? nullptr : static_cast<PlotWindow*>(it->second);
}

// Frames among the main client's children whose client carries a
// PlotWindow; the window pointer is set only once the window has filled
// its title and view, so both are complete when read here.
std::vector<PlotWindowInfo> AppInspector::plotWindows()
{
    std::vector<PlotWindowInfo> windows;
    {
        // The lock covers only the walk through the model. Everything needed later is copied into
        // info, because the Window and PlotWindow pointers must not be used after the block.
        Guard guard(desk().lock());
        Window* mainFrame = desk().find(driver_.mainFrame());
        Window* mainClient = mainFrame ? childWithId(*mainFrame, FID_CLIENT) : nullptr;
        if (!mainClient)
            return windows;
        for (HWND child : mainClient->children) {
            Window* frame = desk().find(child);
            if (!frame || frame->className != WC_FRAME)
                continue;
            PlotWindow* plot = plotWindowOf(*frame);
            if (!plot)
                continue;
            PlotWindowInfo info;
            info.frame = child;
            info.client = plot->view->clientWindow;
            info.title = plot->title;
            info.horzScrollBar = plot->view->horzScrollBar;
            info.vertScrollBar = plot->view->vertScrollBar;
            info.thread = frame->queue ? frame->queue->thread() : 0;
            windows.push_back(info);
        }
    }
    // Descending handles put the newest first; find() and nameOf() count ranks in this order.
    std::sort(windows.begin(), windows.end(), [](const auto& a, const auto& b) { return a.frame > b.frame; });
    // Overwrites the entry of a known frame and leaves those of frames no longer listed, so a
    // closed window's thread can still be found.
    for (const PlotWindowInfo& window : windows)
        seen_[window.frame] = window;
    forgetEnded();
    return windows;
}

// A window that is gone and whose thread has ended is never asked about
// again: a long run keeps only the windows that may still matter.
void AppInspector::forgetEnded()
{
    for (auto it = seen_.begin(); it != seen_.end();) {
        // Both conditions are needed: a thread may outlive its window, and a window still in the
        // model may be listed again.
        if (threadEnded(it->second.thread) && !exists(it->first))
            it = seen_.erase(it);
        else
            ++it;
    }
}

// TITLE#N with N >= 1 names the Nth newest; any other text is a title.
WindowName AppInspector::parseName(const std::string& name)
{
    // The last mark counts, so A#1#3 means title A#1, rank 3. A leading mark leaves no title
    // before it, so #2 is itself a title.
    std::size_t mark = name.rfind('#');
    if (mark == std::string::npos || mark == 0)
        return {name, 1};
    std::string digits = name.substr(mark + 1);
    // Admits digits only, so that a sign or a blank after the mark, as in Plot#-1, makes the whole
    // text a title.
    bool allDigits = !digits.empty() && std::all_of(digits.begin(), digits.end(), [](char c) {
        return c >= '0' && c <= '9';
    });
    std::optional<long long> rank = allDigits ? WordNumbers::integer(digits) : std::nullopt;
    if (!rank || *rank < 1)
        return {name, 1};
    return {name.substr(0, mark), static_cast<std::size_t>(*rank)};
}

std::optional<PlotWindowInfo> AppInspector::find(const std::string& name)
{
    WindowName wanted = parseName(name);
    std::size_t rank = 0;
    for (const PlotWindowInfo& window : plotWindows()) {
        // The rank grows only on a matching title: with A, B, A listed, A#2 skips B and returns
        // the third window.
        if (window.title == wanted.title && ++rank == wanted.rank)
            return window;
    }
    return std::nullopt;
}

// The inverse of find(): counts equal titles up to and including the window itself. The list must
// be in the order of plotWindows() and contain the window; the newest gets its bare title, the
// next one #2.
std::string AppInspector::nameOf(const PlotWindowInfo& window, const std::vector<PlotWindowInfo>& windows)
{
    std::size_t rank = 0;
    for (const PlotWindowInfo& other : windows) {
        if (other.title == window.title)
            ++rank;
        if (other.frame == window.frame)
            break;
    }
    return rank <= 1 ? window.title : window.title + "#" + std::to_string(rank);
}

// The bitmap handle is read only after a flag says the calculation thread
// has stored it.
std::optional<PictureInfo> AppInspector::picture(HWND frame)
{
    Guard guard(desk().lock());
    Window* window = desk().find(frame);
    PlotWindow* plot = window ? plotWindowOf(*window) : nullptr;
    if (!plot || !plot->picture)
        return std::nullopt;
    const PlotPicture& picture = *plot->picture;
    PictureInfo info;
    info.width = picture.width;
    info.height = picture.height;
    info.finished = picture.finished == 1;
    info.live = picture.live == 1;
    info.calcThread = picture.calcThread;
    // Tests the copies in info, so the handle returned agrees with the flags returned beside it;
    // otherwise it stays NULLHANDLE.
    if (info.finished || info.live)
        info.bitmap = picture.bitmap;
    return info;
}

std::optional<WindowBox> AppInspector::box(HWND hwnd)
{
    Guard guard(desk().lock());
    Window* window = desk().find(hwnd);
    if (!window)
        return std::nullopt;
    return WindowBox{window->x, window->y, window->cx, window->cy};
}

bool AppInspector::exists(HWND hwnd)
{
    Guard guard(desk().lock());
    return desk().find(hwnd) != nullptr;
}

bool AppInspector::barShown(HWND frame, HWND bar)
{
    Guard guard(desk().lock());
    Window* window = desk().find(bar);
    return window && window->parent == frame;
}

std::vector<long long> AppInspector::progress(const PlotWindowInfo& window)
{
    const std::string prefix = window.title + " ";
    const std::string suffix = " %";
    std::vector<long long> values;
    for (const std::string& text : driver_.titleHistory(window.frame)) {
        // The length test comes first because prefix and suffix can share a blank: "Plot %"
        // matches both, yet its 6 characters are fewer than 5 + 2, and the subtraction below would
        // wrap around. "Plot 45 %" has 9 and leaves "45".
        if (text.size() <= prefix.size() + suffix.size() || text.compare(0, prefix.size(), prefix) != 0 ||
            text.compare(text.size() - suffix.size(), suffix.size(), suffix) != 0)
            continue;
        std::string middle = text.substr(prefix.size(), text.size() - prefix.size() - suffix.size());
        // A middle part that is no integer is skipped; the rest keep the order of the history,
        // repeats included.
        if (std::optional<long long> value = WordNumbers::integer(middle))
            values.push_back(*value);
    }
    return values;
}

// The shared pointer keeps the surface alive for the caller after the lock is released, even if
// the window goes away; null for an unknown window.
std::shared_ptr<Surface> AppInspector::surface(HWND hwnd)
{
    Guard guard(desk().lock());
    Window* window = desk().find(hwnd);
    return window ? window->surface : nullptr;
}

bool AppInspector::threadEnded(TID thread)
{
    // A thread the registry does not know counts as ended.
    std::optional<ThreadState> state = ThreadRegistry::instance().stateOf(thread);
    return !state || *state == ThreadState::Ended;
}

std::vector<TID> AppInspector::liveThreads(const std::string& title)
{
    // Called for its effect on seen_, not its result: windows opened since the last call must be
    // recorded before the search by title.
    plotWindows();
    std::vector<TID> threads;
    for (const auto& [frame, window] : seen_) {
        if (window.title == title)
            threads.push_back(window.thread);
    }
    return threads;
}

// The frame controls (system menu, title bar, ...) are left out by their ids.
std::vector<DialogControlInfo> AppInspector::dialogControls(HWND dialog)
{
    Guard guard(desk().lock());
    std::vector<DialogControlInfo> controls;
    Window* window = desk().find(dialog);
    if (!window)
        return controls;
    for (HWND child : window->children) {
        Window* control = desk().find(child);
        if (!control || (control->id >= FID_SYSMENU && control->id <= FID_CLIENT))
            continue;
        // These style bits name a button kind only for WC_BUTTON, so the class is checked before
        // kind is used below.
        ULONG kind = control->style & BS_PRIMARYSTYLES;
        DialogControlInfo info;
        info.id = static_cast<USHORT>(control->id);
        info.text = control->text;
        info.checkable = control->className == WC_BUTTON && kind >= BS_CHECKBOX && kind <= BS_AUTORADIOBUTTON;
        info.checkState = control->control.checkState;
        info.readOnly = control->className == WC_ENTRYFIELD && control->control.readOnly;
        info.slider = control->className == WC_SLIDER;
        info.sliderPosition = control->control.sliderPosition;
        controls.push_back(info);
    }
    return controls;
}

bool AppInspector::popupHasItem(USHORT id)
{
    Guard guard(desk().lock());
    // With no popup open the lookup finds no window, and the answer is false.
    Window* menu = desk().find(desk().openPopup);
    return menu && menu->menu && menu->menu->find(id, true);
}

HWND AppInspector::popupOwner()
{
    Guard guard(desk().lock());
    Window* menu = desk().find(desk().openPopup);
    return menu ? menu->owner : NULLHANDLE;
}
