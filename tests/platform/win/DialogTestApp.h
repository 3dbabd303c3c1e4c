// A small application for the dialog tests, run by the headless driver.
// Its main thread owns the frame "Owner" and the bystander frame "Other";
// a second thread owns the frame "Second". A request to a thread runs a
// dialog modally there (WinDlgBox), owned by that thread's client window,
// with a dialog procedure that records what it is told.
#pragma once

#include <string>
#include <vector>

#include "platform/win/ApplicationRunner.h"
#include "platform/win/ControlTypes.h"

// The test templates.
constexpr ULONG FORM_DIALOG = 900;  // a control of every kind
constexpr ULONG BARE_DIALOG = 901;  // nothing that takes the focus
constexpr ULONG LABEL_DIALOG = 902;  // labels before fields and elsewhere

// Controls of the form dialog, in tab order.
constexpr USHORT FIELD_A = 101;
constexpr USHORT FIELD_B = 102;
constexpr USHORT FIELD_READONLY = 103;  // ES_READONLY
constexpr USHORT FIELD_DISABLED = 104;  // a disabled tab stop
constexpr USHORT CHECK_AUTO = 105;
constexpr USHORT CHECK_MANUAL = 106;
constexpr USHORT RADIO_AUTO_1 = 107;  // first of a group of two
constexpr USHORT RADIO_AUTO_2 = 108;
constexpr USHORT RADIO_AUTO_3 = 109;  // a group of its own
constexpr USHORT RADIO_MANUAL = 110;
constexpr USHORT SLIDER = 111;  // 50 positions
constexpr USHORT LABEL = 112;
constexpr USHORT BUTTON_NO_TAB = 113;  // a push button without WS_TABSTOP
constexpr USHORT BUTTON_HELP = 998;
constexpr SHORT FIELD_A_LIMIT = 32;

// Controls of the label dialog, in template order: a label and its field,
// a label before another label, the label of a disabled field, a field
// without a label.
constexpr USHORT NAME_LABEL = 120;
constexpr USHORT NAME_FIELD = 121;
constexpr USHORT HEADING = 122;
constexpr USHORT SIZE_LABEL = 123;
constexpr USHORT SIZE_FIELD = 124;
constexpr USHORT OFF_LABEL = 125;
constexpr USHORT OFF_FIELD = 126;
constexpr SHORT SLIDER_POSITIONS = 50;

enum class DialogSide { Main, Second };

// How the application answers a request to close.
enum class Closing {
    Normal,    // the dialog procedure dismisses on Cancel, closing a frame quits
    Stubborn,  // while a dialog runs its procedure ignores Cancel and closing is ignored
};

class DialogTestApp {
public:
    static ApplicationEntry entry();
    // Before the driver starts the application.
    static void reset(Closing closing = Closing::Normal, USHORT initialFocus = 0);

    // Asks the thread of `side` to run a dialog; returns at once.
    static bool open(DialogSide side, ULONG dialogId);
    static HWND client(DialogSide side);
    static HWND frame(DialogSide side);
    static HWND bystander();
    // Result of the side's last dialog; -1 until one has ended.
    static LONG result(DialogSide side);

    // What the dialog procedures were told, one line a message, such as
    // "WM_CONTROL 101 EN_KILLFOCUS" or "WM_COMMAND 1 push".
    static std::vector<std::string> log();
    static void clearLog();
};
