// The focus loss of a dialog's real and integer fields with arbitrary
// bytes in the control: the field takes exactly the texts that its rules
// take, shows what it took, and otherwise beeps five times and shows its
// last accepted text again with its value unchanged. Input: a byte for the
// kind and rules, one for the decimals, then the control's text.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "FuzzCheck.h"
#include "FuzzInput.h"
#include "dialogs/IntegerField.h"
#include "dialogs/NumberText.h"
#include "platform/dos/BeepRecorder.h"
#include "platform/win/ControlTypes.h"
#include "platform/win/DialogApi.h"
#include "platform/win/DialogTemplate.h"
#include "platform/win/ResourceTable.h"
#include "platform/win/WinApi.h"

namespace {

constexpr ULONG kDialogId = 61;
constexpr USHORT kRealId = 11;
constexpr USHORT kIntegerId = 12;
constexpr const char* kAcceptedText = "7";
constexpr long double kAcceptedValue = 7.0L;

// A loaded (not running) dialog with one field of each kind, in a thread
// that has its message queue; beeps take no time.
class FieldDesk {
public:
    FieldDesk()
    {
        BeepRecorder::instance().setTiming(BeepTiming::Instant);
        WinCreateMsgQueue(WinInitialize(0), 0);
        DialogTemplate dialog{kDialogId, "Fuzz", 0, 0, 200, 60, FCF_TITLEBAR, 0, {}};
        dialog.controls = {{WC_ENTRYFIELD, kRealId, "", 4, 30, 80, 8, WS_TABSTOP | WS_VISIBLE, 0},
                           {WC_ENTRYFIELD, kIntegerId, "", 4, 10, 80, 8, WS_TABSTOP | WS_VISIBLE, 0}};
        ResourceTable::instance().addDialog(dialog);
        window_ = WinLoadDlg(HWND_DESKTOP, HWND_DESKTOP, WinDefDlgProc, NULLHANDLE, kDialogId, nullptr);
        fuzzCheck(window_ != NULLHANDLE, "the dialog loads");
        real_.attach(window_);
        integer_.attach(window_);
    }

    RealField& field(bool integer) { return integer ? integer_ : real_; }

private:
    HWND window_ = NULLHANDLE;
    RealField real_{kRealId};
    IntegerField integer_{kIntegerId};
};

FieldDesk& desk()
{
    static FieldDesk* desk = new FieldDesk();
    return *desk;
}

std::string controlText(const RealField& field)
{
    char text[256] = {};
    WinQueryWindowText(field.controlWindow, sizeof text, text);
    return text;
}

// Rules as the dialogs set them; the bounds of a field are set through its
// slots, so an integer field keeps whole bounds.
void setRules(RealField& field, std::uint8_t flags, int decimals)
{
    static constexpr long double kLower[] = {1.0L, 0.0L, -1.0e6L, 1.0L};
    static constexpr long double kUpper[] = {0.0L, 4.0L, 1.0e6L, 10000.5L};
    field.exponentAllowed = (flags & 2) != 0;
    field.lowerExclusive = (flags & 4) != 0;
    field.upperExclusive = (flags & 8) != 0;
    field.setDecimals(decimals);
    field.setLowerBound(kLower[(flags >> 4) & 3]);
    field.setUpperBound(kUpper[(flags >> 4) & 3]);
}

RealFieldRules rulesOf(const RealField& field)
{
    RealFieldRules rules;
    rules.exponentAllowed = field.exponentAllowed != 0;
    rules.lowerBound = field.lowerBound;
    rules.lowerExclusive = field.lowerExclusive != 0;
    rules.upperBound = field.upperBound;
    rules.upperExclusive = field.upperExclusive != 0;
    rules.decimals = field.decimals;
    rules.textLimit = field.textLimit;
    return rules;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzInput input(data, size);
    const std::uint8_t flags = input.byte();
    const int decimals = input.byte() % 24;
    const std::string typed = input.rest();
    const bool integer = (flags & 1) != 0;
    RealField& field = desk().field(integer);
    setRules(field, flags, decimals);
    field.setText(kAcceptedText);
    field.value = kAcceptedValue;
    WinSetWindowText(field.controlWindow, typed.c_str());

    // What the rules make of the text the field will read.
    std::string expected = controlText(field).substr(0, static_cast<std::size_t>(field.textLimit - 1));
    long double expectedValue = 0.0L;
    bool reformatted = false;
    const RealFieldRules rules = rulesOf(field);
    const bool acceptable = integer ? validateIntegerText(expected, rules, expectedValue, reformatted)
                                    : validateRealText(expected, rules, expectedValue, reformatted);

    const std::size_t beepsBefore = BeepRecorder::instance().count();
    field.handle(MPFROM2SHORT(integer ? kIntegerId : kRealId, EN_KILLFOCUS), nullptr);
    const std::size_t beeps = BeepRecorder::instance().count() - beepsBefore;

    fuzzCheck(controlText(field) == field.text, "the control shows the field's text");
    if (!acceptable) {
        fuzzCheck(beeps == 5, "a refused text beeps five times");
        fuzzCheck(std::strcmp(field.text, kAcceptedText) == 0, "a refused text brings the last one back");
        fuzzCheck(field.value == kAcceptedValue, "a refused text keeps the value");
        return 0;
    }
    fuzzCheck(beeps == 0, "an accepted text makes no sound");
    fuzzCheck(expected == field.text, "the field shows the normalised text");
    fuzzCheck(std::memcmp(&expectedValue, &field.value, 10) == 0, "the field keeps the number read");
    return 0;
}
