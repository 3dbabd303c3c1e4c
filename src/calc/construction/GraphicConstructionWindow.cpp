/*
 * Handles the window thread's side of the cobweb animation. Popup commands, keys and dialogs end
 * as writes to the job's atomics or its locked start value list, which the drawing thread picks up
 * while it runs. Dialogs and the column tracker run a message loop in which the job can vanish, so
 * methods work on copied settings and fetch the job again before storing a result. The popup's
 * items are matched to the state of the job each time before it opens.
 */
#include "calc/construction/GraphicConstructionWindow.h"

#include "calc/construction/ConstructionAnimation.h"
#include "calc/construction/ConstructionData.h"
#include "calc/construction/DelayDialog.h"
#include "calc/construction/IterateDialog.h"
#include "calc/construction/StartValueDialog.h"
#include "platform/dos/DosApi.h"
#include "platform/win/WinApi.h"
#include "plot/UserMessages.h"
#include "resources/dlg.h"

namespace {

constexpr CalculationStyle kStyle{"Graphic Construction ", ID_POPUP_CONSTRUCTION,
                                  GraphicConstructionWindow::runCalculation, 65535, StopWait::PollFinished};

// Items for a picture still being drawn; updatePopupMenu gives them the opposite state of
// kEndedItems. IDM_GC_NEXT_STEP is in neither list because it depends on the delay mode as well.
constexpr USHORT kRunningItems[] = {IDM_GC_PAUSE, IDM_GC_CLEAR, IDM_GC_START_VALUE, IDM_GC_DELAY, IDM_GC_ITERATE};
constexpr USHORT kEndedItems[] = {IDM_GC_SAVE, IDM_GC_COPY, IDM_GC_EXPORT};

} // namespace

// Sets only lambda and the picture size; delay, iterate, pause and start values stay as the job
// has them.
void GraphicConstructionTraits::fillJob(const GraphicConstructionParams& params, GraphicConstructionJob& job)
{
    job.lambda = params.lambda;
    job.pictureWidth = params.resolutionX;
    job.pictureHeight = params.resolutionY;
}

// The job keeps no dialog owner, so the record comes back with NULLHANDLE there.
GraphicConstructionParams GraphicConstructionTraits::describe(const GraphicConstructionJob& job)
{
    return GraphicConstructionParams{job.lambda, job.pictureWidth, job.pictureHeight, NULLHANDLE};
}

bool GraphicConstructionTraits::writeData(const GraphicConstructionJob& job, std::FILE* file)
{
    // values() hands over a copy, so the list's lock is not held during the slow file output.
    return writeConstructionData(job.lambda, job.startValues.values(), file);
}

GraphicConstructionWindow::GraphicConstructionWindow() : CalculationWindowOf(kStyle)
{
    // After a failed construction the popup menu must not be touched.
    if (constructionFailed == 1)
        return;
    WinSendMsg(popupMenu, MM_SETITEMTEXT, MPFROM2SHORT(IDM_GC_PAUSE, FALSE), MPFROMP("STOP"));
}

void GraphicConstructionWindow::runWindowThread(void* record)
{
    runWindowThreadOf<GraphicConstructionWindow>(record);
}

// Body of the drawing thread. The pointer has to be that of a GraphicConstructionJob, since the
// cast checks nothing.
void GraphicConstructionWindow::runCalculation(void* job)
{
    ConstructionAnimation(*static_cast<GraphicConstructionJob*>(job)).run();
}

int GraphicConstructionWindow::onDoubleClick(MPARAM pointerPos, MPARAM)
{
    addStartValue(pointerPos);
    return 1;
}

int GraphicConstructionWindow::showPopupMenu(MPARAM pointerPos, MPARAM)
{
    if (!popupMenu)
        return 1;
    updatePopupMenu();
    WinPopupMenu(clientWindow, frameWindow, popupMenu, SHORT1FROMMP(pointerPos), SHORT2FROMMP(pointerPos), IDM_GC_INFO,
                 PU_POSITIONONITEM | PU_HCONSTRAIN | PU_VCONSTRAIN | PU_MOUSEBUTTON1 | PU_KEYBOARD);
    return 1;
}

int GraphicConstructionWindow::updatePopupMenu()
{
    // Read once, so that both item lists agree even if the drawing thread finishes in the middle
    // of the update.
    const bool animating = picture->finished == 0;
    for (USHORT id : kRunningItems)
        setItemState(id, animating ? ItemState::Enabled : ItemState::Disabled);
    for (USHORT id : kEndedItems)
        setItemState(id, animating ? ItemState::Disabled : ItemState::Enabled);
    const GraphicConstructionJob* current = currentJob();
    const bool waitsForKeys = animating && current && current->delayMode == DELAY_KEY_PRESS;
    setItemState(IDM_GC_NEXT_STEP, waitsForKeys ? ItemState::Enabled : ItemState::Disabled);
    // A recomputed animation starts unpaused.
    if (current)
        WinSendMsg(popupMenu, MM_SETITEMTEXT, MPFROM2SHORT(IDM_GC_PAUSE, FALSE),
                   MPFROMP(current->paused == 1 ? "WEITER" : "STOP"));
    updateRecordItems();
    return 1;
}

int GraphicConstructionWindow::handleMessage(HWND, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    switch (msg) {
    case WM_COMMAND:
        command(SHORT1FROMMP(mp1));
        return 1;
    case WM_CHAR:
        // The history keys come first; only a key that historyKey answers with 0 can release a
        // cycle.
        if (historyKey(mp1, mp2) == 0)
            keyPressed(mp1);
        return 1;
    default:
        return 0;
    }
}

// noJob is tested first, so picture is read only when there is a job. Callers rely on a true
// result before they dereference currentJob().
bool GraphicConstructionWindow::running() const
{
    return noJob == 0 && picture->finished == 0;
}

void GraphicConstructionWindow::command(USHORT id)
{
    // Only the cases guarded by running() use this pointer. The cases that open a dialog call
    // methods that look the job up themselves.
    GraphicConstructionJob* current = currentJob();
    switch (id) {
    case IDM_GC_INFO:
        showInfo();
        break;
    case IDM_GC_SAVE:
        sendWhenEnded(UM_COPY);
        break;
    case IDM_GC_COPY:
        sendWhenEnded(UM_SAVE);
        break;
    case IDM_GC_EXPORT:
        exportWhenEnded();
        break;
    case IDM_GC_PAUSE:
        togglePause();
        break;
    case IDM_GC_CLEAR_PICTURE:
        // The clear commands do not wait for the drawing thread: two leave a request flag, the
        // third empties the list under its lock.
        if (running())
            current->redrawRequested = 1;
        break;
    case IDM_GC_CLEAR_CALCULATION:
        if (running())
            current->stopRequested = 1;
        break;
    case IDM_GC_CLEAR_VALUES:
        if (running())
            current->startValues.clear();
        break;
    case IDM_GC_DELAY:
        editDelaySettings();
        break;
    case IDM_GC_START_VALUE:
        // A menu command brings no pointer position, so the tracker starts from (0, 0).
        addStartValue(MPFROM2SHORT(0, 0));
        break;
    case IDM_GC_ITERATE:
        editIterateN();
        break;
    case IDM_GC_NEXT_STEP:
        releaseCycle();
        break;
    default:
        recordCommand(id);
        break;
    }
}

void GraphicConstructionWindow::keyPressed(MPARAM mp1)
{
    // The low word of mp1 holds the key flags. Releases are skipped, otherwise one keystroke would
    // count twice.
    if (!(SHORT1FROMMP(mp1) & KC_KEYUP))
        releaseCycle();
}

void GraphicConstructionWindow::releaseCycle()
{
    GraphicConstructionJob* current = currentJob();
    // Presses are added up rather than flagged, and the atomic addition loses none when the other
    // thread changes the counter too. Without start values they are dropped, so none pile up
    // before the first orbit exists.
    if (current && current->delayMode == DELAY_KEY_PRESS && !current->startValues.empty())
        current->keyPresses.fetch_add(1);
}

void GraphicConstructionWindow::addStartValue(MPARAM start)
{
    ColumnSelection picked;
    if (!currentJob() || !trackColumn(start, picked))
        return;
    // The left edge of the column gives the proposal: column 100 of 400 proposes 0.25, which the
    // dialog lets the user refine.
    long double x0 = static_cast<long double>(picked.column) / static_cast<long double>(picked.pictureWidth);
    if (editStartValue(x0, clientWindow) != 1)
        return;
    if (GraphicConstructionJob* current = currentJob())
        current->startValues.append(x0);
}

void GraphicConstructionWindow::sendWhenEnded(ULONG message)
{
    // A job that is missing or still drawing gets a short low beep instead of the message.
    if (noJob == 0 && picture->finished == 1)
        WinSendMsg(clientWindow, message, nullptr, nullptr);
    else
        DosBeep(60, 100);
}

void GraphicConstructionWindow::exportWhenEnded()
{
    if (noJob == 0 && picture->finished == 1)
        exportData();
    else
        DosBeep(60, 100);
}

void GraphicConstructionWindow::togglePause()
{
    if (!running())
        return;
    GraphicConstructionJob& current = *currentJob();
    // The label names what the next click will do: "WEITER" while paused, "STOP" while running.
    const bool pausing = current.paused == 0;
    WinSendMsg(popupMenu, MM_SETITEMTEXT, MPFROM2SHORT(IDM_GC_PAUSE, FALSE), MPFROMP(pausing ? "WEITER" : "STOP"));
    current.paused = pausing ? 1 : 0;
}

void GraphicConstructionWindow::editDelaySettings()
{
    const GraphicConstructionJob* current = currentJob();
    if (!current)
        return;
    // Copies taken before the dialog opens, because its changes go straight to the job. If it
    // opens at 500 ms, is moved to 200 and then cancelled, the 500 is written back; any result
    // other than 1 does the same, a dialog that failed to load included.
    const std::int32_t mode = current->delayMode;
    const std::int32_t ms = current->delayMs;
    const DelaySetter passOn = [this](std::int32_t newMode, std::int32_t newMs) { setRunningDelay(newMode, newMs); };
    if (editDelay(passOn, mode, ms, clientWindow) != 1)
        setRunningDelay(mode, ms);
}

// The delay dialog's changes reach the job only while there is one.
void GraphicConstructionWindow::setRunningDelay(std::int32_t delayMode, std::int32_t delayMs)
{
    if (GraphicConstructionJob* current = currentJob())
        setDelay(*current, delayMode, delayMs);
}

// The job is looked up again after the dialog, which may have seen the
// window close.
void GraphicConstructionWindow::editIterateN()
{
    const GraphicConstructionJob* shown = currentJob();
    if (!shown)
        return;
    // The dialog edits this copy. editIterate writes to it even on Cancel, so the job takes it
    // over only after a result of 1.
    std::int32_t n = shown->iterateN;
    if (editIterate(n, clientWindow) != 1)
        return;
    if (GraphicConstructionJob* current = currentJob())
        current->iterateN = n;
}
