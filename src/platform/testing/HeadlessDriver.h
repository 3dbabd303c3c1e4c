// Runs the whole application in-process, without a display, and acts as its
// user through the input router. Every input call returns once the
// application has handled what the input caused (each window thread waits
// on its queue again, no thread is still starting up).
#pragma once

#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "platform/testing/TitleHistory.h"
#include "platform/win/ApplicationRunner.h"
#include "platform/win/DesktopObserver.h"
#include "platform/win/WinTypes.h"

enum class BeepTimingMode { Instant, Real };

class HeadlessDriver : private DesktopObserver {
public:
    explicit HeadlessDriver(ApplicationEntry entry);
    // Ends the application if it still runs and leaves a fresh desktop.
    ~HeadlessDriver() override;

    HeadlessDriver(const HeadlessDriver&) = delete;
    HeadlessDriver& operator=(const HeadlessDriver&) = delete;

    // Before start().
    void setDesktopSize(LONG cx, LONG cy);
    // Before start(): called on the fresh desktop before the application
    // starts, where a view writes its metrics as system values; none by
    // default, which keeps the headless ones.
    void setDesktopSetup(std::function<void()> setup);
    void setBeepTiming(BeepTimingMode mode);

    // Starts the application on a thread of its own; false when that thread
    // could not be started (an injected beginThread failure): the
    // application then counts as ended with exit code 1 and never runs.
    bool start();
    // Closes the application if it still runs (answering its message boxes)
    // and waits for every thread it started to end.
    void endApplication();
    // What the ended application left behind (threads, windows, queues,
    // open files); empty when nothing.
    std::string leftovers();
    bool started() const { return started_; }
    bool running() const { return started_ && !ended_.load(); }
    // Waits for the application to end; true with its exit code in *code.
    bool waitExit(int timeoutMs, int* code);
    // Waits until every window thread is idle; false on timeout.
    bool waitIdle(int timeoutMs = 30000);
    // Polls a condition until it holds; false on timeout.
    bool waitFor(const std::function<bool()>& condition, int timeoutMs);

    // The application's main frame (the desktop's first frame child), or 0.
    HWND mainFrame();
    HWND mainClient();
    // Child windows of a window, top of the z-order first.
    std::vector<HWND> children(HWND hwnd);
    std::string text(HWND hwnd);
    // Every title a frame has shown since it was created, in order; kept
    // for a destroyed frame while it is among the last ones destroyed.
    std::vector<std::string> titleHistory(HWND frame);
    // Open message boxes, newest first.
    std::vector<HWND> messageBoxes();
    std::string messageBoxText(HWND box);
    std::string messageBoxCaption(HWND box);

    // The open popup menu, 0 when none; the state of one of its items.
    HWND openPopup();
    bool popupItemEnabled(USHORT id);
    std::string popupItemText(USHORT id);
    // The open file dialog (newest), 0 when none.
    HWND fileDialog();
    // The bitmap on the clipboard, 0 when none.
    HBITMAP clipboardBitmap();

    // Input, each followed by waitIdle().
    bool menu(USHORT id);
    bool closeMain();
    bool closeFrame(HWND frame);
    bool resize(HWND frame, LONG cx, LONG cy);
    bool scroll(HWND frame, ULONG barId, USHORT command, SHORT position);
    bool answerMessageBox(HWND box, ULONG button = 0);
    // Opens the context menu at the centre of a client window.
    bool contextMenu(HWND client);

    // Pointer input at a point in a window's coordinates, each followed by
    // waitIdle() (a thread waiting for input in a nested message loop, such
    // as a tracker's, counts as idle): move the pointer there; press or
    // release button 1; a click; a double click; a press, moves towards the
    // second point and a release there. False when the input was refused.
    bool pointerMove(HWND hwnd, LONG x, LONG y);
    bool pointerDown(HWND hwnd, LONG x, LONG y);
    bool pointerUp(HWND hwnd, LONG x, LONG y);
    bool click(HWND hwnd, LONG x, LONG y);
    bool doubleClick(HWND hwnd, LONG x, LONG y);
    bool drag(HWND hwnd, LONG x1, LONG y1, LONG x2, LONG y2);
    // NOTCHES of the wheel (forward positive) with Ctrl held.
    bool ctrlWheel(HWND hwnd, LONG x, LONG y, SHORT notches);
    // The pointer's desktop position and the window under it.
    POINTL pointer();
    HWND windowUnderPointer();
    // The system-modal window, 0 when none.
    HWND sysModalWindow();
    // Alarms sounded (WinAlarm and refused input) since start, by style.
    std::vector<ULONG> alarms();
    bool choosePopupItem(USHORT id);
    // Closes the open popup menu without a choice.
    bool dismissPopup();
    // Ends the open file dialog with a path; an empty path cancels it.
    bool answerFile(const std::string& path);

    // Dialogs. An open dialog is shown and not yet dismissed; the active
    // dialog is the newest open one. The calls below act on the active
    // dialog and name its controls by their ids.
    std::vector<HWND> openDialogs();  // newest first
    HWND activeDialog();
    bool noDialog();
    std::string dialogTitle();
    // Waits until the active dialog has this title; false on timeout.
    bool waitDialog(const std::string& title, int timeoutMs = 30000);
    HWND dialogControl(USHORT id);
    std::string controlText(USHORT id);
    // Check state of a button, -1 when there is no such control.
    int checkState(USHORT id);
    bool readOnly(USHORT id);
    SHORT sliderPosition(USHORT id);
    // Id of the control that has the focus, 0 when the focus is elsewhere.
    USHORT focusId();
    // Items of the system menu in order: "restore", "move", "size",
    // "minimize", "maximize", "hide", "close", "window-list", "separator".
    std::vector<std::string> dialogSystemMenu();

    // Input to the active dialog, each followed by waitIdle(): type
    // replaces an entry field's text, focus moves the focus to a control,
    // press clicks a button, slider drags a slider's arm, closeDialog
    // chooses Close in the system menu.
    bool type(USHORT id, const std::string& text);
    bool focus(USHORT id);
    bool press(USHORT id);
    bool slider(USHORT id, SHORT position);
    bool closeDialog();
    // A key pressed and released at the focus window: "ESC", "ENTER",
    // "TAB", "BACKSPACE", "ALT+LEFT", "ALT+RIGHT" or one character; false
    // for any other name.
    bool key(const std::string& name);

private:
    void desktopChanged(HWND hwnd, DesktopChange change) override;
    static void appThread(void* self);
    void endProcessQueues();

    ApplicationEntry entry_;
    LONG desktopCx_ = 1024;
    LONG desktopCy_ = 768;
    std::function<void()> desktopSetup_;
    bool started_ = false;
    std::atomic<bool> ended_{false};
    std::atomic<int> exitCode_{0};
    TID appTid_ = 0;
    TitleHistory titles_;
};
