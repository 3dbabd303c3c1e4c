/*
 * Drives the application from the calling thread: it polls the shared desktop model while the
 * application's own threads run, and acts through the input router. An action first finds its
 * window, usually by waiting for it, then sends the input and calls waitIdle, so that the next
 * call sees the settled result. Windows are looked up afresh for each call, because the
 * application opens and closes them meanwhile. The desktop's lock is held only while window
 * records are read, never while input is sent.
 */
#include "render/HeadlessSession.h"

#include <chrono>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <thread>

#include "platform/dos/DosApi.h"
#include "platform/dos/ThreadRegistry.h"
#include "platform/input/InputRouter.h"
#include "platform/win/ApplicationRunner.h"
#include "platform/win/Desktop.h"
#include "platform/win/DialogWindow.h"
#include "platform/win/MessageBoxWindow.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/WinApi.h"
#include "platform/win/WindowOps.h"
#include "plot/PlotPicture.h"
#include "plot/PlotWindow.h"
#include "shell/VorlixApplication.h"

namespace {

using Guard = std::lock_guard<std::recursive_mutex>;
using Clock = std::chrono::steady_clock;

Desktop& desk()
{
    return Desktop::instance();
}

// Polls a condition every millisecond until it holds or the time is up.
template <typename Condition>
bool waitUntil(Condition condition, int timeoutMs)
{
    // The condition is tested before the deadline, so a timeout of 0 still gets one try.
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!condition()) {
        if (Clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// The percentage at the end of a progress title ("LogisticMap 42 %").
std::optional<int> titlePercent(const std::string& title)
{
    // For "LogisticMap 42 %" (16 characters) the search goes back from index 13, finds the space
    // at 11, and atoi reads 42 from index 12. A bare "42 %" has no earlier space and gives none.
    if (title.size() < 3 || title.compare(title.size() - 2, 2, " %") != 0)
        return std::nullopt;
    std::size_t begin = title.find_last_of(' ', title.size() - 3);
    if (begin == std::string::npos)
        return std::nullopt;
    return std::atoi(title.c_str() + begin + 1);
}

} // namespace

HeadlessSession::~HeadlessSession()
{
    end();
}

void HeadlessSession::mainThread(void*)
{
    ApplicationRunner::run(VorlixApplication::entry());
}

bool HeadlessSession::start()
{
    appThread_ = beginThread(mainThread, 1024 * 1024, this);
    // Set before the waits, so end() still closes an application whose main window came up late or
    // never.
    started_ = appThread_ != 0;
    return started_ && waitUntil([this] { return mainFrame() != NULLHANDLE; }, 60000) && waitIdle();
}

void HeadlessSession::end()
{
    if (!started_)
        return;
    // Cleared first, so the destructor does nothing after an explicit end().
    started_ = false;
    // Closing can raise new questions, so each round answers whatever is open, asks the frame to
    // close again and gives the thread 200 ms to end.
    for (int attempt = 0; attempt < 100; ++attempt) {
        if (ThreadRegistry::instance().stateOf(appThread_) == ThreadState::Ended)
            break;
        takeMessages();
        for (HWND dialog = activeDialog(); dialog; dialog = activeDialog())
            DialogWindow::dismiss(dialog, DID_CANCEL);
        if (HWND files = fileDialog())
            InputRouter::answerFileDialog(files, nullptr);
        InputRouter::dismissPopup();
        if (HWND frame = mainFrame())
            InputRouter::closeFrame(frame);
        waitUntil([this] { return ThreadRegistry::instance().stateOf(appThread_) == ThreadState::Ended; }, 200);
    }
    ThreadRegistry::instance().waitAllEnded(30000);
}

bool HeadlessSession::waitIdle(int timeoutMs)
{
    // Queues are checked while other threads run, so one idle look proves little. A sweep counts
    // only when the activity counter is the same before and after it, and two such sweeps must
    // follow each other: idle, busy, idle, idle counts 1, 0, 1, 2.
    int quietSweeps = 0;
    return waitUntil(
        [&] {
            const unsigned long before = queueActivity().load();
            const bool idle = !ThreadRegistry::instance().hasStartingThreads() && desk().everyQueueIdle();
            quietSweeps = idle && queueActivity().load() == before ? quietSweeps + 1 : 0;
            return quietSweeps >= 2;
        },
        timeoutMs);
}

HWND HeadlessSession::mainFrame()
{
    return desk().firstTopLevelFrame();
}

HWND HeadlessSession::fileDialog()
{
    return desk().firstTopLevelOfClass(WC_FILEDLG);
}

HWND HeadlessSession::activeDialog()
{
    // The handles are copied under the lock and tested after its release, from the last one
    // backwards.
    std::vector<HWND> all;
    {
        Guard guard(desk().lock());
        all = desk().allWindows();
    }
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        if (DialogWindow::isOpen(*it))
            return *it;
    }
    return NULLHANDLE;
}

bool HeadlessSession::confirmDialog(int timeoutMs)
{
    HWND dialog = NULLHANDLE;
    // The assignment inside the condition keeps the very handle that ended the wait.
    if (!waitUntil([&] { return (dialog = activeDialog()) != NULLHANDLE; }, timeoutMs) || !waitIdle())
        return false;
    InputRouter::pressButton(winops::frameControl(dialog, DID_OK));
    waitIdle();
    // Another dialog opened in its place also counts as success; only the same one still open is a
    // failure.
    return activeDialog() != dialog;
}

PlotWindow* HeadlessSession::plotWindow()
{
    // The way down is main frame, its client, the client's first child, that plot frame's own
    // client, and the object pointer stored there.
    HWND frame = mainFrame();
    HWND client = frame ? WinWindowFromID(frame, FID_CLIENT) : NULLHANDLE;
    std::vector<HWND> plots;
    {
        Guard guard(desk().lock());
        Window* window = desk().find(client);
        if (window)
            plots = window->children;
    }
    if (plots.empty())
        return nullptr;
    return static_cast<PlotWindow*>(WinQueryWindowPtr(WinWindowFromID(plots.front(), FID_CLIENT), 0));
}

bool HeadlessSession::waitPicture(bool (*interrupted)(), void (*progress)(int percent))
{
    int shown = -1;
    for (;;) {
        PlotWindow* window = plotWindow();
        if (!window)
            return false;
        // Tested before the interruption, so a picture already finished is still reported as such.
        if (window->picture->finished == 1)
            return waitIdle();
        if (interrupted())
            return false;
        {
            // An open message box ends the wait but stays unanswered; takeMessages collects it.
            Guard guard(desk().lock());
            Window* root = desk().find(HWND_DESKTOP);
            for (HWND child : root->children) {
                Window* box = desk().find(child);
                if (box && box->className == WC_MSGBOX && box->extra)
                    return false;
            }
        }
        std::optional<int> percent;
        {
            Guard guard(desk().lock());
            Window* frame = desk().find(window->frameWindow);
            if (frame)
                percent = titlePercent(frame->text);
        }
        // Called outside the lock and only when the number changes; starting from -1 lets 0 % be
        // reported too.
        if (percent && *percent != shown)
            progress(shown = *percent);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

bool HeadlessSession::choosePopupItem(USHORT id)
{
    PlotWindow* window = plotWindow();
    if (!window)
        return false;
    RECTL rect{};
    WinQueryWindowRect(window->clientWindow, &rect);
    if (!InputRouter::contextMenu(window->clientWindow, rect.xRight / 2, rect.yTop / 2))
        return false;
    // The menu must have opened before an item can be chosen from it.
    waitIdle();
    const bool chosen = InputRouter::choosePopupItem(id);
    waitIdle();
    return chosen;
}

bool HeadlessSession::answerFileDialog(const std::string& path, int timeoutMs)
{
    HWND dialog = NULLHANDLE;
    if (!waitUntil([&] { return (dialog = fileDialog()) != NULLHANDLE; }, timeoutMs))
        return false;
    waitIdle();
    const bool answered = InputRouter::answerFileDialog(dialog, path.c_str());
    waitIdle();
    return answered;
}

std::vector<std::string> HeadlessSession::takeMessages()
{
    // Handles and texts are gathered first, since answering a box changes the list of children and
    // needs other threads to run, which the held lock would block.
    std::vector<std::pair<HWND, std::string>> boxes;
    {
        Guard guard(desk().lock());
        for (HWND child : desk().find(HWND_DESKTOP)->children) {
            Window* window = desk().find(child);
            if (window && window->className == WC_MSGBOX && window->extra)
                boxes.emplace_back(child, static_cast<MessageBoxState*>(window->extra.get())->text);
        }
    }
    for (auto& [box, text] : boxes) {
        messages_.push_back(text);
        InputRouter::answerMessageBox(box, 0);
        waitIdle();
    }
    // Holds every text since the session began, not just those of this call.
    return messages_;
}

bool HeadlessSession::typeIntoDialog(USHORT controlId, const std::string& text)
{
    HWND dialog = NULLHANDLE;
    if (!waitUntil([&] { return (dialog = activeDialog()) != NULLHANDLE; }, 60000) || !waitIdle())
        return false;
    const bool typed = InputRouter::typeText(winops::frameControl(dialog, controlId), text);
    waitIdle();
    return typed;
}

bool HeadlessSession::pressInDialog(USHORT controlId)
{
    HWND dialog = NULLHANDLE;
    if (!waitUntil([&] { return (dialog = activeDialog()) != NULLHANDLE; }, 60000) || !waitIdle())
        return false;
    const bool pressed = InputRouter::pressButton(winops::frameControl(dialog, controlId));
    waitIdle();
    return pressed;
}

bool HeadlessSession::clickClient(LONG x, LONG y)
{
    PlotWindow* window = plotWindow();
    if (!window || !InputRouter::movePointer(window->clientWindow, x, y))
        return false;
    // Lets the window handle the pointer's move before the click arrives.
    waitIdle();
    const bool clicked = InputRouter::click(window->clientWindow, x, y, ClickKind::Single);
    waitIdle();
    return clicked;
}

bool HeadlessSession::keys(char character, long count)
{
    for (long press = 0; press < count; ++press) {
        // A refused press is tried once more after the queues empty; a second refusal gives up,
        // with the earlier presses already delivered.
        if (!InputRouter::key(0, character) && !(waitIdle() && InputRouter::key(0, character)))
            return false;
    }
    waitIdle();
    return true;
}
