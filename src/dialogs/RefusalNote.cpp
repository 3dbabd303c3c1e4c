/*
 * Builds the sentences that explain a refusal and hands them to the host's status line. A refused
 * field's sentence joins the label found in the dialog with a description of its bounds; a refused
 * order joins two labels. Both end in show.
 */
#include "dialogs/RefusalNote.h"

#include "dialogs/DialogHost.h"
#include "dialogs/NumberText.h"
#include "platform/win/DialogApi.h"
#include "resources/dlg.h"

namespace {

// A bound as a field shows a number: as few digits as it needs.
std::string number(long double x)
{
    std::string text;
    return formatReal(x, 50, 99, text) ? text : std::string("?");
}

} // namespace

std::string RefusalNote::accepted(FieldKind kind, const FieldBounds& bounds)
{
    const bool whole = kind == FieldKind::Integer;
    std::string text = whole ? "a whole number" : "a number";
    if (!bounds.set)
        return text;
    long double lower = bounds.lower;
    long double upper = bounds.upper;
    bool lowerIn = bounds.lowerKind == Bound::Inclusive;
    bool upperIn = bounds.upperKind == Bound::Inclusive;
    if (whole) {
        // An exclusive whole-number bound moves one inward, so exclusive 1 and 1000000 become
        // "from 2 to 999999", and the closed wording below then fits.
        lower = lowerIn ? lower : lower + 1.0L;
        upper = upperIn ? upper : upper - 1.0L;
        lowerIn = upperIn = true;
    }
    if (lowerIn && upperIn)
        return text + " from " + number(lower) + " to " + number(upper);
    return text + (lowerIn ? " at least " : " above ") + number(lower) + (upperIn ? " and at most " : " and below ") +
        number(upper);
}

std::string RefusalNote::labelOf(HWND dialog, LONG controlId)
{
    char text[255] = {};
    // A field's label is found by control id alone: it must be the field's id plus
    // IDC_LABEL_OFFSET.
    WinQueryDlgItemText(dialog, static_cast<ULONG>(controlId) + IDC_LABEL_OFFSET, sizeof text, text);
    std::string label;
    for (const char* c = text; *c; ++c) {
        if (*c != '~')
            label += *c;
    }
    while (!label.empty() && label.back() == ' ')
        label.pop_back();
    return label;
}

void RefusalNote::fieldRefused(HWND dialog, LONG controlId, FieldKind kind, const FieldBounds& bounds)
{
    const std::string label = labelOf(dialog, controlId);
    const std::string what = accepted(kind, bounds);
    // Without a label the description stands alone, with no leading colon.
    show(label.empty() ? what : label + ": " + what);
}

void RefusalNote::orderRefused(HWND dialog, LONG lowerId, LONG upperId)
{
    show(labelOf(dialog, lowerId) + " must be below " + labelOf(dialog, upperId));
}

void RefusalNote::show(const std::string& text)
{
    // The host may have no status line, in which case the text is dropped.
    if (auto note = dialogHost().showNote)
        note(text.c_str());
}
