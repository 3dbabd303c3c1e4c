// A plot window that asks nothing of a calculation: when it starts it runs
// the probe dialog modally (an entry field, a read-only field, a check box,
// two radio buttons, a slider, OK and Cancel) and records the notifications
// the dialog gets and the result it ends with, so tests can see what the
// dialog verbs did.
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "platform/win/DialogTemplate.h"
#include "plot/PlotWindow.h"

struct DialogProbeParams {};

class DialogProbeWindow : public PlotWindow {
public:
    static constexpr ULONG DIALOG_ID = 42000;
    static constexpr USHORT FIELD = 201;
    static constexpr USHORT FIELD_READONLY = 202;
    static constexpr USHORT CHECK = 203;
    static constexpr USHORT RADIO_ONE = 204;
    static constexpr USHORT RADIO_TWO = 205;
    static constexpr USHORT SLIDER = 206;
    static constexpr USHORT SLIDER_POSITIONS = 11;

    DialogProbeWindow();

    int startCalculation() override;

    static void runWindowThread(void* record);
    // "ID EN_KILLFOCUS", "ID SLN_CHANGE POS", ... in the order received.
    static std::vector<std::string> notifications();
    // Results of the dialogs that have ended, oldest first.
    static std::vector<ULONG> results();
    static void clear();

private:
    static DialogTemplate probeTemplate();
    static MRESULT dialogProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
    static void record(const std::string& notification);

    static std::mutex lock_;
    static std::vector<std::string> notifications_;
    static std::vector<ULONG> results_;
};
