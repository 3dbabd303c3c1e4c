/*
 * Runs a modal dialog from startCalculation() and keeps what happened in it for other threads.
 * dialogProc() turns chosen notifications into text before the default handling, and the dialog's
 * result is added once it has ended. The lists are static: they outlive the window and grow with
 * each probe window until clear(). One mutex guards both, and readers get copies.
 */
#include "tools/DialogProbeWindow.h"

#include "platform/win/DialogApi.h"
#include "platform/win/ResourceTable.h"

std::mutex DialogProbeWindow::lock_;
std::vector<std::string> DialogProbeWindow::notifications_;
std::vector<ULONG> DialogProbeWindow::results_;

namespace {

// Lays the controls out in one column of equal size, so a caller chooses only the height.
DialogControlTemplate control(const char* cls, USHORT id, const char* text, SHORT y, ULONG style)
{
    return DialogControlTemplate{cls, id, text, 10, y, 80, 10, style | WS_VISIBLE, 0};
}

}  // namespace

DialogProbeWindow::DialogProbeWindow()
{
    if (constructionFailed == 1)
        return;
    attachAndShow("DialogProbe", 0);
}

DialogTemplate DialogProbeWindow::probeTemplate()
{
    // WS_GROUP starts a new group at each control that has it. The second radio button is given
    // only its button style, so it belongs to the first one's group and the two exclude each
    // other.
    const ULONG tab = WS_TABSTOP | WS_GROUP;
    DialogControlTemplate slider = control(WC_SLIDER, SLIDER, "", 40, SLS_HORIZONTAL | tab);
    slider.sliderIncrements = SLIDER_POSITIONS;
    DialogTemplate probe{DIALOG_ID, "Probe", 10, 10, 120, 140, FCF_TITLEBAR | FCF_SYSMENU | FCF_DLGBORDER, 0, {}};
    // The order here is the tab order, and tests rely on it: Tab leads from FIELD to
    // FIELD_READONLY. The y values fall because the origin is at the bottom.
    probe.controls = {
        control(WC_ENTRYFIELD, FIELD, "abc", 120, ES_LEFT | tab),
        control(WC_ENTRYFIELD, FIELD_READONLY, "fixed", 105, ES_LEFT | ES_READONLY | tab),
        control(WC_BUTTON, CHECK, "Check", 90, BS_AUTOCHECKBOX | tab),
        control(WC_BUTTON, RADIO_ONE, "One", 75, BS_AUTORADIOBUTTON | tab),
        control(WC_BUTTON, RADIO_TWO, "Two", 60, BS_AUTORADIOBUTTON),
        slider,
        DialogControlTemplate{WC_BUTTON, DID_OK, "OK", 10, 4, 40, 14, BS_PUSHBUTTON | BS_DEFAULT | tab | WS_VISIBLE, 0},
        DialogControlTemplate{WC_BUTTON, DID_CANCEL, "Cancel", 60, 4, 40, 14, BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE,
                              0},
    };
    return probe;
}

// Runs the dialog in the window thread, as a parameter dialog would; the
// window then stays open without a calculation.
int DialogProbeWindow::startCalculation()
{
    // The template must be in the table before WinDlgBox looks it up by DIALOG_ID.
    ResourceTable::instance().addDialog(probeTemplate());
    ULONG result = WinDlgBox(HWND_DESKTOP, clientWindow, dialogProc, NULLHANDLE, DIALOG_ID, nullptr);
    // Locked only after the dialog has ended. While it runs, dialogProc() takes the same mutex in
    // record(), and holding it across WinDlgBox would block this thread for good.
    std::lock_guard<std::mutex> guard(lock_);
    results_.push_back(result);
    return 1;
}

MRESULT DialogProbeWindow::dialogProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    // mp1 carries the control's id in its low half and the notification code in its high half.
    if (msg == WM_CONTROL) {
        USHORT id = SHORT1FROMMP(mp1);
        USHORT code = SHORT2FROMMP(mp1);
        // Codes are numbered per control class, so a code means something only together with the
        // id. For the slider mp2 is the arm's position, which gives a line such as "206 SLN_CHANGE
        // 7".
        if (id == SLIDER && code == SLN_CHANGE)
            record(std::to_string(id) + " SLN_CHANGE " + std::to_string(LONGFROMMP(mp2)));
        else if ((id == FIELD || id == FIELD_READONLY) && code == EN_KILLFOCUS)
            record(std::to_string(id) + " EN_KILLFOCUS");
    }
    // Recorded messages go on as well, and the default procedure is what ends the dialog on OK or
    // Cancel.
    return WinDefDlgProc(hwnd, msg, mp1, mp2);
}

void DialogProbeWindow::runWindowThread(void* record)
{
    runPlotWindowThread<DialogProbeWindow, DialogProbeParams>(record);
    // The thread owns its record, which must have been made with new as a DialogProbeParams, since
    // it is deleted through that type.
    delete static_cast<DialogProbeParams*>(record);
}

void DialogProbeWindow::record(const std::string& notification)
{
    std::lock_guard<std::mutex> guard(lock_);
    notifications_.push_back(notification);
}

std::vector<std::string> DialogProbeWindow::notifications()
{
    std::lock_guard<std::mutex> guard(lock_);
    return notifications_;
}

std::vector<ULONG> DialogProbeWindow::results()
{
    std::lock_guard<std::mutex> guard(lock_);
    return results_;
}

void DialogProbeWindow::clear()
{
    std::lock_guard<std::mutex> guard(lock_);
    notifications_.clear();
    results_.clear();
}
