/*
 * Notes button and key messages in a static list shared by all windows of the class. Double clicks
 * come through onDoubleClick(), the others through handleMessage(). A mutex guards the list and
 * inputs() returns a copy, so a test can read while input arrives.
 */
#include "tools/InputProbeWindow.h"

#include "platform/dos/DosApi.h"

std::mutex InputProbeWindow::lock_;
std::vector<ProbeInput> InputProbeWindow::inputs_;

InputProbeWindow::InputProbeWindow()
{
    if (constructionFailed == 1)
        return;
    attachAndShow("InputProbe", 0);
}

int InputProbeWindow::onDoubleClick(MPARAM pointerPos, MPARAM)
{
    // This hook is not given a window handle, so the entry names the window's own client.
    record({clientWindow, WM_BUTTON1DBLCLK, SHORT1FROMMP(pointerPos), SHORT2FROMMP(pointerPos)});
    return 1;
}

int InputProbeWindow::handleMessage(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    switch (msg) {
    case WM_BUTTON1DOWN:
    case WM_BUTTON1UP:
    case WM_BUTTON1CLICK:
        record({hwnd, msg, SHORT1FROMMP(mp1), SHORT2FROMMP(mp1)});
        break;
    case WM_CHAR:
        // A key has no position, so x and y stay 0. mp2 holds the virtual key in its high half and
        // the character in its low half.
        record({hwnd, msg, 0, 0, SHORT1FROMMP(mp1), SHORT2FROMMP(mp2), static_cast<char>(SHORT1FROMMP(mp2))});
        break;
    default:
        break;
    }
    // Recorded input returns the same value as any other message, so recording makes no difference
    // to the caller.
    return 0;
}

void InputProbeWindow::runWindowThread(void* record)
{
    runPlotWindowThread<InputProbeWindow, InputProbeParams>(record);
    delete static_cast<InputProbeParams*>(record);
}

void InputProbeWindow::runLingeringThread(void* record)
{
    runWindowThread(record);
    DosSleep(200);
}

void InputProbeWindow::record(const ProbeInput& input)
{
    std::lock_guard<std::mutex> guard(lock_);
    inputs_.push_back(input);
}

std::vector<ProbeInput> InputProbeWindow::inputs()
{
    std::lock_guard<std::mutex> guard(lock_);
    return inputs_;
}

void InputProbeWindow::clear()
{
    std::lock_guard<std::mutex> guard(lock_);
    inputs_.clear();
}
