/*
 * Runs an application's entry point on a thread of its own against the in-process desktop, and
 * lets a test act as its user and look at the outcome. An action goes to InputRouter, which queues
 * messages to the target window's thread; the driver then waits in waitIdle() until the queues are
 * quiet, so that a query made next sees the effect. The result of an action tells whether the
 * input was taken, not what the application made of it. Queries read the desktop's windows under
 * its lock and give back copies or handles. Desktop size and setup must be given before start(),
 * and the destructor ends the application and puts the process-wide singletons back for the next
 * driver.
 */
#include "platform/testing/HeadlessDriver.h"

#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <utility>

#include "platform/dos/MachineMemory.h"
#include "platform/dos/BeepRecorder.h"
#include "platform/dos/DosApi.h"
#include "platform/dos/ThreadRegistry.h"
#include "platform/gpi/DisplayFormats.h"
#include "platform/input/InputRouter.h"
#include "platform/testing/FaultInjector.h"
#include "platform/win/ControlTypes.h"
#include "platform/win/Desktop.h"
#include "platform/win/DialogWindow.h"
#include "platform/win/MenuModel.h"
#include "platform/win/MessageBoxWindow.h"
#include "platform/win/ResourceTable.h"
#include "platform/win/WinApi.h"
#include "platform/win/WindowOps.h"

namespace {

using Guard = std::lock_guard<std::recursive_mutex>;
using Clock = std::chrono::steady_clock;

Desktop& desk()
{
    return Desktop::instance();
}

}  // namespace

// Stores the entry only; nothing runs before start(). The beep timing is process-wide, so the
// destructor has to set it back to Real.
HeadlessDriver::HeadlessDriver(ApplicationEntry entry) : entry_(entry)
{
    BeepRecorder::instance().setTiming(BeepTiming::Instant);
}

// The application has to end first, because its threads use the desktop that is reset below. The
// desktop holds a plain pointer to this driver as an observer, so that is withdrawn before the
// object goes.
HeadlessDriver::~HeadlessDriver()
{
    endApplication();
    {
        Guard guard(desk().lock());
        desk().removeObserver(this);
    }
    desk().reset(1024, 768);
    ResourceTable::instance().clear();
    FaultInjector::instance().clear();
    MachineMemory::setCeiling(MachineMemory::UNLIMITED);
    BeepRecorder::instance().clear();
    BeepRecorder::instance().setTiming(BeepTiming::Real);
    DisplayFormats::reset();
    resetProcessExit();
}

// Closes the application as a user would, in up to 50 rounds. One round may not do: closing the
// main frame can bring up another question, which the next round answers.
void HeadlessDriver::endApplication()
{
    if (running()) {
        for (int attempt = 0; attempt < 50 && running(); ++attempt) {
            // Boxes, dialogs and the popup go before the main frame, since InputRouter refuses to
            // close a frame that is disabled or lies outside a system-modal window. Button 0 picks
            // the default button of the box.
            for (HWND box : messageBoxes())
                InputRouter::answerMessageBox(box, 0);
            for (HWND dialog : openDialogs())
                DialogWindow::dismiss(dialog, DID_CANCEL);
            if (HWND files = fileDialog())
                InputRouter::answerFileDialog(files, nullptr);
            InputRouter::dismissPopup();
            closeMain();
            int code;
            waitExit(200, &code);
        }
    }
    // Waits without a time limit: the thread writes exitCode_ and ended_ through its pointer to
    // this driver, so it must be gone before the driver is.
    if (appTid_ != 0) {
        TID tid = appTid_;
        DosWaitThread(&tid, DCWW_WAIT);
    }
    ThreadRegistry::instance().waitAllEnded(30000);
    ULONG code;
    if (processExitRequested(&code))
        endProcessQueues();
}

// The process ended through DosExit: as the system would, drop the queues
// whose threads are gone.
void HeadlessDriver::endProcessQueues()
{
    Guard guard(desk().lock());
    for (auto& queue : desk().queues()) {
        // A queue whose thread has not ended is left alone, since its owner may still be using it.
        if (ThreadRegistry::instance().stateOf(queue->thread()) == ThreadState::Ended) {
            queue->shutdown();
            desk().destroyQueue(queue->handle());
        }
    }
}

// An empty string means that nothing was left. Ask before the driver is destroyed, as the
// destructor resets the desktop.
std::string HeadlessDriver::leftovers()
{
    std::string report;
    if (ThreadRegistry::instance().liveThreads() != 0)
        report += "threads still running; ";
    Guard guard(desk().lock());
    // Two windows are the desktop's normal stock and do not count: with 5 windows the report says
    // "3 windows left; ".
    if (desk().allWindows().size() != 2)
        report += std::to_string(desk().allWindows().size() - 2) + " windows left; ";
    if (!desk().queues().empty())
        report += std::to_string(desk().queues().size()) + " message queues left; ";
    if (dosOpenFileCount() != 0)
        report += std::to_string(dosOpenFileCount()) + " files left open; ";
    return report;
}

// Takes effect in start(), which hands the size to the desktop's reset; a later call does not
// change the running desktop.
void HeadlessDriver::setDesktopSize(LONG cx, LONG cy)
{
    desktopCx_ = cx;
    desktopCy_ = cy;
}

// start() runs the setup after the reset, which would otherwise undo it, and before the driver
// observes the desktop, so titles set there are missing from titleHistory().
void HeadlessDriver::setDesktopSetup(std::function<void()> setup)
{
    desktopSetup_ = std::move(setup);
}

void HeadlessDriver::setBeepTiming(BeepTimingMode mode)
{
    BeepRecorder::instance().setTiming(mode == BeepTimingMode::Real ? BeepTiming::Real : BeepTiming::Instant);
}

void HeadlessDriver::appThread(void* self)
{
    auto* driver = static_cast<HeadlessDriver*>(self);
    // The exit code must be stored before ended_ is set: waitExit() reads it as soon as it sees
    // the flag.
    driver->exitCode_ = ApplicationRunner::run(driver->entry_);
    driver->ended_ = true;
}

bool HeadlessDriver::start()
{
    // A second call starts nothing and repeats the outcome of the first.
    if (started_)
        return appTid_ != 0;
    desk().reset(desktopCx_, desktopCy_);
    if (desktopSetup_)
        desktopSetup_();
    {
        // Observing begins before the thread exists, so that the application's first window titles
        // are recorded too.
        Guard guard(desk().lock());
        desk().addObserver(this);
    }
    started_ = true;
    appTid_ = beginThread(appThread, 1024 * 1024, this);
    // Without a thread the run counts as ended with code 1, so waitExit() returns at once instead
    // of running into its timeout.
    if (appTid_ == 0) {
        exitCode_ = 1;
        ended_ = true;
        return false;
    }
    // The outcome of this wait is dropped: true from start() means that the thread was created,
    // not that the application settled or is still running.
    waitIdle();
    return true;
}

// On false, before start() or after the timeout, *code is left unwritten.
bool HeadlessDriver::waitExit(int timeoutMs, int* code)
{
    if (!started_)
        return false;
    if (!waitFor([this] { return ended_.load(); }, timeoutMs))
        return false;
    *code = exitCode_;
    return true;
}

// Returns true after two quiet sweeps in a row, false at the deadline. A sweep is quiet when no
// thread is starting, the queues are idle and the activity value did not change meanwhile.
bool HeadlessDriver::waitIdle(int timeoutMs)
{
    auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    int quietSweeps = 0;
    while (Clock::now() < deadline) {
        unsigned long before = queueActivity().load();
        bool idle = !ThreadRegistry::instance().hasStartingThreads() && desk().everyQueueIdle();
        // The queues may be looked at one after another, so work can pass from one not yet checked
        // to one already found idle. Comparing the activity value from before and after the check
        // exposes that.
        if (idle && queueActivity().load() == before) {
            if (++quietSweeps >= 2)
                return true;
        } else {
            // The quiet sweeps must follow each other directly: quiet, busy, quiet counts as one,
            // not two.
            quietSweeps = 0;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    return false;
}

// The condition is tested before the clock, so it runs at least once even with a timeout of 0, and
// once more after the last sleep. It is called on the caller's thread with no lock taken here.
bool HeadlessDriver::waitFor(const std::function<bool()>& condition, int timeoutMs)
{
    auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        if (condition())
            return true;
        if (Clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

// The main frame is the first frame child of the desktop that is no dialog.
HWND HeadlessDriver::mainFrame()
{
    return desk().firstTopLevelFrame();
}

HWND HeadlessDriver::mainClient()
{
    HWND frame = mainFrame();
    return frame ? WinWindowFromID(frame, FID_CLIENT) : NULLHANDLE;
}

std::vector<HWND> HeadlessDriver::children(HWND hwnd)
{
    // The list is copied under the lock, so the caller can walk it while the application changes
    // its windows; a handle in it may be gone by then.
    Guard guard(desk().lock());
    Window* window = desk().find(hwnd);
    return window ? window->children : std::vector<HWND>{};
}

std::string HeadlessDriver::text(HWND hwnd)
{
    Guard guard(desk().lock());
    Window* window = desk().find(hwnd);
    return window ? window->text : std::string();
}

std::vector<std::string> HeadlessDriver::titleHistory(HWND frame)
{
    return titles_.of(frame);
}

std::vector<HWND> HeadlessDriver::messageBoxes()
{
    Guard guard(desk().lock());
    std::vector<HWND> boxes;
    Window* root = desk().find(HWND_DESKTOP);
    for (HWND child : root->children) {
        Window* window = desk().find(child);
        // A box without its state is passed over, because the text and caption are read from that
        // state.
        if (window && window->className == WC_MSGBOX && window->extra)
            boxes.push_back(child);
    }
    return boxes;
}

// BOX must be a message box, as from messageBoxes(): the class is not checked before the state is
// cast. A window that is gone gives an empty string.
std::string HeadlessDriver::messageBoxText(HWND box)
{
    Guard guard(desk().lock());
    Window* window = desk().find(box);
    if (!window || !window->extra)
        return {};
    return static_cast<MessageBoxState*>(window->extra.get())->text;
}

std::string HeadlessDriver::messageBoxCaption(HWND box)
{
    Guard guard(desk().lock());
    Window* window = desk().find(box);
    if (!window || !window->extra)
        return {};
    return static_cast<MessageBoxState*>(window->extra.get())->caption;
}

bool HeadlessDriver::menu(USHORT id)
{
    bool ok = InputRouter::selectMenuItem(mainFrame(), id);
    waitIdle();
    return ok;
}

bool HeadlessDriver::closeMain()
{
    return closeFrame(mainFrame());
}

// True says only that the close command was queued; whether the frame went has to be looked up
// afterwards.
bool HeadlessDriver::closeFrame(HWND frame)
{
    bool ok = InputRouter::closeFrame(frame);
    waitIdle();
    return ok;
}

bool HeadlessDriver::resize(HWND frame, LONG cx, LONG cy)
{
    bool ok = InputRouter::resizeFrame(frame, cx, cy);
    waitIdle();
    return ok;
}

bool HeadlessDriver::scroll(HWND frame, ULONG barId, USHORT command, SHORT position)
{
    bool ok = InputRouter::scroll(frame, barId, command, position);
    waitIdle();
    return ok;
}

bool HeadlessDriver::answerMessageBox(HWND box, ULONG button)
{
    bool ok = InputRouter::answerMessageBox(box, button);
    waitIdle();
    return ok;
}

// Called by the desktop on the thread that made the change. It takes no lock itself and relies on
// the notifier holding the desktop's, as InputRouter does around its notify calls.
void HeadlessDriver::desktopChanged(HWND hwnd, DesktopChange change)
{
    if (change == DesktopChange::Destroyed) {
        titles_.retire(hwnd);
        return;
    }
    if (change != DesktopChange::Text)
        return;
    Window* window = desk().find(hwnd);
    if (window && window->className == WC_FRAME)
        titles_.record(hwnd, window->text);
}

// Lists open dialogs from the end of the desktop's window list to its start, and activeDialog()
// takes the first. With windows 1, 2, 7, 9 of which 7 and 9 are open dialogs, the result is 9, 7
// and the active one is 9.
std::vector<HWND> HeadlessDriver::openDialogs()
{
    std::vector<HWND> all;
    {
        Guard guard(desk().lock());
        all = desk().allWindows();
    }
    std::vector<HWND> open;
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        if (DialogWindow::isOpen(*it))
            open.push_back(*it);
    }
    return open;
}

HWND HeadlessDriver::activeDialog()
{
    std::vector<HWND> open = openDialogs();
    return open.empty() ? NULLHANDLE : open.front();
}

bool HeadlessDriver::noDialog()
{
    return openDialogs().empty();
}

std::string HeadlessDriver::dialogTitle()
{
    HWND dialog = activeDialog();
    return dialog ? text(dialog) : std::string();
}

bool HeadlessDriver::waitDialog(const std::string& title, int timeoutMs)
{
    // dialogTitle() is empty when there is no dialog, so the handle is tested too; otherwise an
    // empty title would match at once.
    bool found = waitFor([&] { return activeDialog() && dialogTitle() == title; }, timeoutMs);
    waitIdle();
    // The title is compared again because the dialog may have closed, or another come up, while
    // the queues settled.
    return found && dialogTitle() == title;
}

// Looks in the active dialog only, so the same id can name another control once a further dialog
// opens.
HWND HeadlessDriver::dialogControl(USHORT id)
{
    HWND dialog = activeDialog();
    return dialog ? winops::frameControl(dialog, id) : NULLHANDLE;
}

std::string HeadlessDriver::controlText(USHORT id)
{
    return text(dialogControl(id));
}

int HeadlessDriver::checkState(USHORT id)
{
    // dialogControl() takes the desktop's lock again inside this one, which works because the
    // mutex is recursive.
    Guard guard(desk().lock());
    Window* window = desk().find(dialogControl(id));
    // -1 tells a missing control from one that is unchecked.
    return window ? window->control.checkState : -1;
}

bool HeadlessDriver::readOnly(USHORT id)
{
    Guard guard(desk().lock());
    Window* window = desk().find(dialogControl(id));
    return window && window->control.readOnly;
}

// Gives 0 for a missing control as well as for an arm at position 0; check dialogControl() where
// the difference matters.
SHORT HeadlessDriver::sliderPosition(USHORT id)
{
    Guard guard(desk().lock());
    Window* window = desk().find(dialogControl(id));
    return window ? window->control.sliderPosition : 0;
}

USHORT HeadlessDriver::focusId()
{
    HWND dialog = activeDialog();
    Guard guard(desk().lock());
    Window* window = desk().find(desk().focus);
    // Only a direct child of the active dialog counts; focus on anything else, or nowhere, gives
    // 0.
    if (!window || !dialog || window->parent != dialog)
        return 0;
    return static_cast<USHORT>(window->id);
}

std::vector<std::string> HeadlessDriver::dialogSystemMenu()
{
    static const std::map<USHORT, std::string> names{
        {SC_RESTORE, "restore"}, {SC_MOVE, "move"},   {SC_SIZE, "size"},  {SC_MINIMIZE, "minimize"},
        {SC_MAXIMIZE, "maximize"}, {SC_HIDE, "hide"}, {SC_CLOSE, "close"}, {SC_TASKMANAGER, "window-list"},
    };
    HWND dialog = activeDialog();
    HWND menuWindow = dialog ? winops::frameControl(dialog, FID_SYSMENU) : NULLHANDLE;
    Guard guard(desk().lock());
    Window* window = desk().find(menuWindow);
    if (!window || !window->menu)
        return {};
    const MenuModel* menu = window->menu.get();
    // The system menu may be a bar whose first item holds the real commands as a submenu; the
    // names are then taken from there.
    if (!menu->items().empty() && menu->items().front().submenu)
        menu = menu->items().front().submenu.get();
    std::vector<std::string> items;
    for (const MenuItem& item : menu->items()) {
        // An id without a name is listed as its decimal number, so an unexpected command shows up
        // in a test's comparison instead of vanishing.
        auto name = names.find(item.id);
        if (item.style & MIS_SEPARATOR)
            items.push_back("separator");
        else
            items.push_back(name != names.end() ? name->second : std::to_string(item.id));
    }
    return items;
}

// An empty VALUE clears the field: InputRouter selects the whole text and sends a backspace.
bool HeadlessDriver::type(USHORT id, const std::string& value)
{
    bool ok = InputRouter::typeText(dialogControl(id), value);
    waitIdle();
    return ok;
}

bool HeadlessDriver::focus(USHORT id)
{
    bool ok = InputRouter::focusControl(dialogControl(id));
    waitIdle();
    return ok;
}

bool HeadlessDriver::press(USHORT id)
{
    bool ok = InputRouter::pressButton(dialogControl(id));
    waitIdle();
    return ok;
}

bool HeadlessDriver::slider(USHORT id, SHORT position)
{
    bool ok = InputRouter::moveSlider(dialogControl(id), position);
    waitIdle();
    return ok;
}

// Goes through the dialog's system menu, so it fails for a dialog that has none.
bool HeadlessDriver::closeDialog()
{
    bool ok = InputRouter::selectSystemMenuItem(activeDialog(), SC_CLOSE);
    waitIdle();
    return ok;
}

bool HeadlessDriver::key(const std::string& name)
{
    struct NamedKey {
        const char* name;
        USHORT virtualKey;
        char character;
        USHORT modifiers;
    };
    static const NamedKey keys[] = {{"ESC", VK_ESC, 0x1B, 0},         {"ENTER", VK_NEWLINE, '\r', 0},
                                    {"TAB", VK_TAB, '\t', 0},         {"BACKSPACE", VK_BACKSPACE, '\b', 0},
                                    {"ALT+LEFT", VK_LEFT, 0, KC_ALT}, {"ALT+RIGHT", VK_RIGHT, 0, KC_ALT}};
    USHORT virtualKey = 0;
    // A name of one character stands for itself: "a" sends the character a with no virtual key.
    // Longer names must be in the table, so "ESC" sends VK_ESC together with 0x1B.
    char character = name.size() == 1 ? name[0] : 0;
    USHORT modifiers = 0;
    for (const NamedKey& k : keys) {
        if (name == k.name) {
            virtualKey = k.virtualKey;
            character = k.character;
            modifiers = k.modifiers;
        }
    }
    // A longer name that is not in the table, or an empty one, sends nothing.
    if (!virtualKey && !character)
        return false;
    bool ok = InputRouter::key(virtualKey, character, modifiers);
    waitIdle();
    return ok;
}

HWND HeadlessDriver::openPopup()
{
    Guard guard(desk().lock());
    return desk().openPopup;
}

bool HeadlessDriver::popupItemEnabled(USHORT id)
{
    Guard guard(desk().lock());
    Window* menu = desk().find(desk().openPopup);
    MenuItem* item = menu && menu->menu ? menu->menu->find(id, true) : nullptr;
    // False can mean no open popup, no such item or a disabled item; popupItemText() helps to tell
    // them apart.
    return item && !(item->attribute & MIA_DISABLED);
}

std::string HeadlessDriver::popupItemText(USHORT id)
{
    Guard guard(desk().lock());
    Window* menu = desk().find(desk().openPopup);
    MenuItem* item = menu && menu->menu ? menu->menu->find(id, true) : nullptr;
    return item ? item->text : std::string();
}

HWND HeadlessDriver::fileDialog()
{
    return desk().firstTopLevelOfClass(WC_FILEDLG);
}

// The handle is the one the clipboard holds, not a copy of the bitmap.
HBITMAP HeadlessDriver::clipboardBitmap()
{
    Guard guard(desk().lock());
    auto it = desk().clipboard.find(CF_BITMAP);
    return it == desk().clipboard.end() ? NULLHANDLE : it->second;
}

bool HeadlessDriver::contextMenu(HWND client)
{
    RECTL rect{};
    WinQueryWindowRect(client, &rect);
    // Aims at the middle of the client: 640 by 400 gives the point 320, 200. The window found
    // under that point gets the message, which may be a child of the client.
    bool ok = InputRouter::contextMenu(client, rect.xRight / 2, rect.yTop / 2);
    waitIdle();
    // Being queued is not enough here: the application must also have opened a popup in answer.
    return ok && openPopup() != NULLHANDLE;
}

bool HeadlessDriver::choosePopupItem(USHORT id)
{
    bool ok = InputRouter::choosePopupItem(id);
    waitIdle();
    return ok;
}

bool HeadlessDriver::ctrlWheel(HWND hwnd, LONG x, LONG y, SHORT notches)
{
    bool ok = InputRouter::wheel(hwnd, x, y, notches, KC_CTRL);
    waitIdle();
    return ok;
}

bool HeadlessDriver::dismissPopup()
{
    bool ok = InputRouter::dismissPopup();
    waitIdle();
    return ok;
}

bool HeadlessDriver::answerFile(const std::string& path)
{
    // An empty path cancels the dialog, as InputRouter takes a null path for that.
    bool ok = InputRouter::answerFileDialog(fileDialog(), path.empty() ? nullptr : path.c_str());
    waitIdle();
    return ok;
}

bool HeadlessDriver::pointerMove(HWND hwnd, LONG x, LONG y)
{
    bool ok = InputRouter::movePointer(hwnd, x, y);
    waitIdle();
    return ok;
}

bool HeadlessDriver::pointerDown(HWND hwnd, LONG x, LONG y)
{
    // A press refused because the window takes no input has still moved the pointer.
    bool ok = InputRouter::buttonDown(hwnd, x, y, ClickKind::Single);
    waitIdle();
    return ok;
}

bool HeadlessDriver::pointerUp(HWND hwnd, LONG x, LONG y)
{
    bool ok = InputRouter::buttonUp(hwnd, x, y);
    waitIdle();
    return ok;
}

bool HeadlessDriver::click(HWND hwnd, LONG x, LONG y)
{
    bool ok = InputRouter::click(hwnd, x, y, ClickKind::Single);
    waitIdle();
    return ok;
}

// Both presses are queued before the one wait at the end, so the application has not necessarily
// handled the first when the second arrives.
bool HeadlessDriver::doubleClick(HWND hwnd, LONG x, LONG y)
{
    bool ok = InputRouter::click(hwnd, x, y, ClickKind::Double);
    waitIdle();
    return ok;
}

// The pointer moves in four equal steps before the release: from 10, 10 to 50, 30 it passes 20,
// 15, then 30, 20 and 40, 25, and ends at 50, 30.
bool HeadlessDriver::drag(HWND hwnd, LONG x1, LONG y1, LONG x2, LONG y2)
{
    bool ok = InputRouter::drag(hwnd, x1, y1, x2, y2);
    waitIdle();
    return ok;
}

POINTL HeadlessDriver::pointer()
{
    Guard guard(desk().lock());
    return desk().pointer;
}

HWND HeadlessDriver::windowUnderPointer()
{
    POINTL at = pointer();
    // Searches afresh at the pointer's position, so the answer is right even when windows moved or
    // closed since the pointer last did.
    return WinWindowFromPoint(HWND_DESKTOP, &at, TRUE);
}

HWND HeadlessDriver::sysModalWindow()
{
    Guard guard(desk().lock());
    return desk().sysModal;
}

// InputRouter adds its alarms at the end, so comparing the list before and after a step shows what
// that step sounded.
std::vector<ULONG> HeadlessDriver::alarms()
{
    Guard guard(desk().lock());
    return desk().alarms;
}
