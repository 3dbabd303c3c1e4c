// The whole application on the window-system model without a view, acted on
// through the input router as a user would: the renderer's own small
// driver. It starts the application's main thread, starts a calculation
// window's thread, confirms its dialog, waits for the picture and chooses
// popup items, answering file dialogs and message boxes.
#pragma once

#include <string>
#include <vector>

#include "platform/win/WinTypes.h"

class PlotWindow;

class HeadlessSession {
public:
    HeadlessSession() = default;
    ~HeadlessSession();
    HeadlessSession(const HeadlessSession&) = delete;
    HeadlessSession& operator=(const HeadlessSession&) = delete;

    // Starts the application; false when its main window does not come up.
    bool start();
    // Closes the application (answering what it asks) and waits for its end.
    void end();

    // Waits until every window thread waits on its queue again.
    bool waitIdle(int timeoutMs = 60000);
    // The newest open parameter dialog, 0 when none.
    HWND activeDialog();
    // Waits for a dialog to open and presses its OK button; false when none
    // opened or it did not close.
    bool confirmDialog(int timeoutMs = 60000);
    // The calculation window the session started (the main window's first
    // plot frame), null when there is none.
    PlotWindow* plotWindow();
    // Waits until the window's picture is finished, a message box opens or
    // `interrupted` returns true; calls progress(percent) as the title
    // shows it. True when the picture finished.
    bool waitPicture(bool (*interrupted)(), void (*progress)(int percent));
    // Chooses an item of the window's popup menu; false when the menu did
    // not open or refused the item.
    bool choosePopupItem(USHORT id);
    // Answers the open file dialog with a path; false when none is open.
    bool answerFileDialog(const std::string& path, int timeoutMs = 60000);
    // Input to the newest open dialog: an entry field's text replaced, a
    // button pressed; false when no dialog is open or the input is refused.
    bool typeIntoDialog(USHORT controlId, const std::string& text);
    bool pressInDialog(USHORT controlId);
    // A click of button 1 at a point of the window's client.
    bool clickClient(LONG x, LONG y);
    // The key pressed `count` times without waiting in between; a full
    // queue is let empty before the press is tried again.
    bool keys(char character, long count);
    // Texts of the message boxes opened so far, each answered.
    std::vector<std::string> takeMessages();

private:
    static void mainThread(void* self);
    HWND mainFrame();
    HWND fileDialog();

    bool started_ = false;
    TID appThread_ = 0;
    std::vector<std::string> messages_;
};
