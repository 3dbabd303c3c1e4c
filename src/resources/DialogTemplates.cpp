/*
 * Builds the program's twelve dialogs in code, as lists of controls, and hands them with one
 * bitmap to the resource table. Each builder starts from dialog(), which fixes the size, and then
 * adds controls through small helpers that choose window class and style bits. addRows and
 * addButtons place their controls from the height and width already stored in the template, so the
 * size has to be set first. Positions count upward from the bottom edge, so later rows have
 * smaller y values. loadDialogTemplates runs all the builders and registers their results.
 */
#include "resources/DialogTemplates.h"

#include <algorithm>
#include <vector>

#include "platform/win/ControlTypes.h"
#include "platform/win/ResourceTable.h"
#include "resources/ProductBitmap.h"
#include "resources/dlg.h"

namespace {

constexpr ULONG dialogFrame = FCF_TITLEBAR | FCF_SYSMENU | FCF_DLGBORDER;
// Distance from one row to the next: a 12-unit field leaves a gap of 6 units before its neighbour.
constexpr SHORT rowHeight = 18;
// Dialog units are an eighth of a character high, so 8 is one line of text.
constexpr SHORT lineHeight = 8;
// An entry field is a line of text with room for its frame above and below.
constexpr SHORT fieldHeight = 12;
constexpr SHORT buttonHeight = 14;
// A control created without this bit stays hidden. The helpers for particular controls add it
// themselves; control() does not, so direct callers must pass it.
constexpr ULONG visible = WS_VISIBLE;

// Narrows without a range check: an id above 65535 would wrap and could collide with another
// control's.
USHORT id16(unsigned id)
{
    return static_cast<USHORT>(id);
}

// Keeps layout arithmetic in int until the result is stored; the caller must keep it within the
// range of a SHORT, as nothing is checked here.
SHORT s16(int value)
{
    return static_cast<SHORT>(value);
}

// A dialog with title bar, system menu and dialog border that opens 20
// units up and right of its owner's corner.
DialogTemplate dialog(unsigned id, const char* title, int cx, int cy)
{
    // Position and frame flags are defaults that a builder may overwrite afterwards, as
    // productInformation and functionChooser do.
    DialogTemplate d;
    d.id = id;
    d.title = title;
    d.x = 20;
    d.y = 20;
    d.cx = s16(cx);
    d.cy = s16(cy);
    d.frameFlags = dialogFrame;
    return d;
}

DialogControlTemplate control(const char* cls, unsigned id, const char* text, int x, int y, int cx, int cy,
                              ULONG style)
{
    return DialogControlTemplate{cls, id16(id), text, s16(x), s16(y), s16(cx), s16(cy), style, 0};
}

DialogControlTemplate staticText(unsigned id, const char* text, int x, int y, int cx, ULONG placement)
{
    // WS_GROUP on each text ends the group before it, so the cursor keys do not carry on past a
    // label. There is no WS_TABSTOP, so Tab skips the text.
    return control(WC_STATIC, id, text, x, y, cx, lineHeight, SS_TEXT | placement | WS_GROUP | visible);
}

DialogControlTemplate frameBox(unsigned id, int x, int y, int cx, int cy)
{
    return control(WC_STATIC, id, "", x, y, cx, cy, SS_FGNDFRAME | visible);
}

// An entry field centred on the line of text at y.
DialogControlTemplate entryField(unsigned id, int x, int y, int cx)
{
    // The caller passes the y of the label's text. Half of the 4 units of extra height goes below
    // it: for y = 170 the field covers 168 to 180 around text at 170 to 178. ES_AUTOSCROLL lets
    // the input be longer than the field is wide.
    return control(WC_ENTRYFIELD, id, "", x, y - (fieldHeight - lineHeight) / 2, cx, fieldHeight,
                   ES_LEFT | ES_MARGIN | ES_AUTOSCROLL | WS_TABSTOP | WS_GROUP | visible);
}

DialogControlTemplate pushButton(unsigned id, const char* text, int x, int y, int cx, int cy, ULONG flags)
{
    // No WS_GROUP by default: a button joins the group of the control before it unless the flags
    // start a new one.
    return control(WC_BUTTON, id, text, x, y, cx, cy, BS_PUSHBUTTON | flags | WS_TABSTOP | visible);
}

// A radio button or check box; `group` starts a group and a tab stop.
DialogControlTemplate choice(unsigned id, const char* text, ULONG kind, int x, int y, int cx, ULONG group)
{
    // With BS_RADIOBUTTON a click only notifies the owner, so the dialog's code has to move the
    // check mark; the BS_AUTO kinds change it themselves. Passing 0 as the group keeps the button
    // in the group already open.
    return control(WC_BUTTON, id, text, x, y, cx, 10, kind | group | visible);
}

struct FieldRow {
    unsigned id;
    const char* label;
};

SHORT rowY(const DialogTemplate& d, std::size_t row)
{
    // Row 0 lies 34 units below the top edge and each further row 18 lower: with cy = 204, row 0
    // is at 170 and row 7 at 44. The cast keeps the subtraction signed, since row is an unsigned
    // size.
    return s16(d.cy - 34 - static_cast<int>(row) * rowHeight);
}

// Labels and entry fields one row under the other from the top; the label
// of field N has the id N + IDC_LABEL_OFFSET.
void addRows(DialogTemplate& d, const std::vector<FieldRow>& rows, int labelCx, int fieldCx)
{
    // A left margin of 8, the label, then a gap of 4: a label width of 110 puts the fields at x =
    // 122.
    int fieldX = 8 + labelCx + 4;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        d.controls.push_back(staticText(rows[i].id + IDC_LABEL_OFFSET, rows[i].label, 8, rowY(d, i), labelCx,
                                        DT_LEFT | DT_VCENTER));
        d.controls.push_back(entryField(rows[i].id, fieldX, rowY(d, i), fieldCx));
    }
}

// OK (the default button), Cancel and Help side by side at the bottom.
void addButtons(DialogTemplate& d, const char* ok, const char* cancel)
{
    // The 28 units are two margins of 8 and two gaps of 6; the rest is split in three, with 50 as
    // the limit. A dialog 171 wide gets buttons of 47, the last ending at 161, while one 187 wide
    // already reaches the limit.
    int width = std::min(50, (d.cx - 28) / 3);
    // OK alone starts a group, so the cursor keys move among the three buttons.
    d.controls.push_back(pushButton(DID_OK, ok, 8, 4, width, buttonHeight, BS_DEFAULT | WS_GROUP));
    d.controls.push_back(pushButton(DID_CANCEL, cancel, 8 + (width + 6), 4, width, buttonHeight, 0));
    // BS_HELP makes the button send a help request instead of a command.
    d.controls.push_back(pushButton(IDC_HELP, "Help", 8 + 2 * (width + 6), 4, width, buttonHeight, BS_HELP));
}

DialogTemplate productInformation()
{
    DialogTemplate d = dialog(IDD_PRODUCT_INFO, "Product information", 276, 137);
    d.x = 9;
    d.y = 17;
    d.frameFlags = FCF_TITLEBAR | FCF_SYSMENU;
    // The text "#6" names the bitmap by resource number, so it has to agree with the id the
    // picture is registered under. The version frame shares the y of the version text and
    // surrounds the middle of that wide, centred line.
    d.controls = {
        control(WC_STATIC, IDC_PI_BITMAP, "#6", 111, 88, 53, 40, SS_BITMAP | visible),
        staticText(IDC_PI_VERSION, "Vorlix  V0.09", 11, 61, 255, DT_CENTER),
        staticText(IDC_PI_CREDIT_FIRST, "Written for people who study chaos and fractals.", 7, 44, 255, DT_CENTER),
        staticText(IDC_PI_CREDIT_SECOND, "Extended precision by the Vorlix team.", 7, 34, 255, DT_CENTER),
        pushButton(DID_OK, "OK", 111, 8, 45, 15, BS_DEFAULT | WS_GROUP),
        frameBox(IDC_PI_VERSION_FRAME, 88, 61, 100, 9),
    };
    return d;
}

DialogTemplate functionChooser()
{
    DialogTemplate d = dialog(IDD_FUNCTION_CHOOSER, "Funktion wählen", 226, 125);
    d.x = 72;
    d.y = 109;
    // With FS_MOUSEALIGN the position is measured from the mouse pointer at the time of opening,
    // not from the owner's corner.
    d.style = FS_MOUSEALIGN;
    // Given to each of the six choices, so each is a group and a tab stop of its own.
    const ULONG own = WS_GROUP | WS_TABSTOP;
    d.controls = {
        pushButton(DID_OK, "OK", 32, 4, 51, 14, BS_DEFAULT | WS_GROUP),
        pushButton(DID_CANCEL, "Cancel", 88, 4, 51, 14, 0),
        pushButton(IDC_HELP, "Help", 144, 4, 51, 14, BS_HELP),
        frameBox(IDC_FC_QUESTION_FRAME, 36, 109, 137, 10),
        staticText(IDC_FC_QUESTION, "Was soll berechnet werden ?", 40, 109, 125, DT_LEFT | DT_MNEMONIC),
        frameBox(IDC_FC_CHOICE_FRAME, 9, 25, 204, 77),
        choice(IDC_FC_PLOT, "Plot", BS_RADIOBUTTON, 17, 91, 160, own),
        choice(IDC_FC_LIAPUNOV, "Liapunov Exponent", BS_RADIOBUTTON, 17, 80, 132, own),
        choice(IDC_FC_POWER_SPECTRUM, "Power Spectrum", BS_RADIOBUTTON, 17, 67, 136, own),
        choice(IDC_FC_AUTOCORRELATION, "Autokorrelationsfunktion", BS_RADIOBUTTON, 17, 53, 180, own),
        choice(IDC_FC_DENSITY, "invariante Dichte", BS_RADIOBUTTON, 17, 39, 175, own),
        choice(IDC_FC_CONSTRUCTION, "graphische Konstruktion", BS_AUTORADIOBUTTON, 17, 27, 135, own),
    };
    return d;
}

DialogTemplate logisticMap()
{
    DialogTemplate d = dialog(IDD_LOGISTIC_MAP, "", 348, 204);
    addRows(d,
            {{IDC_LM_LAMBDA_MIN, "Lambda (min)"},
             {IDC_LM_LAMBDA_MAX, "Lambda (max)"},
             {IDC_LM_RESOLUTION_X, "Auflösung (x)"},
             {IDC_LM_RESOLUTION_Y, "Auflösung (y)"},
             {IDC_LM_TRANSIENT, "Iterationen bis Plotstart"},
             {IDC_LM_PLOT_ITERATIONS, "Iterationen plotten"},
             {IDC_LM_CLIP_FROM, "Clip von"},
             {IDC_LM_CLIP_TO, "bis"}},
            110, 140);
    addButtons(d, "OK", "Cancel");
    return d;
}

DialogTemplate liapunov()
{
    DialogTemplate d = dialog(IDD_LIAPUNOV, "", 357, 193);
    addRows(d,
            {{IDC_LY_LAMBDA_MIN, "Lambda (min)"},
             {IDC_LY_LAMBDA_MAX, "Lambda (max)"},
             {IDC_LY_RESOLUTION_X, "Auflösung (x)"},
             {IDC_LY_RESOLUTION_Y, "Auflösung (y)"},
             {IDC_LY_PERIOD, "T"},
             {IDC_LY_CLIP_FROM, "Clip von"},
             {IDC_LY_CLIP_TO, "bis"}},
            110, 140);
    // The tilde marks the next letter as the mnemonic, here O and C.
    addButtons(d, "~OK", "~Cancel");
    return d;
}

DialogTemplate powerSpectrum()
{
    DialogTemplate d = dialog(IDD_POWER_SPECTRUM, "Power Spectrum", 258, 239);
    // Kept in a variable because the number of rows also places the check below them.
    std::vector<FieldRow> rows{{IDC_PS_LAMBDA, "lambda"},
                               {IDC_PS_ITERATIONS, "Iterationen"},
                               {IDC_PS_TRANSIENT, "Einschwingiterationen"},
                               {IDC_PS_K_START, "k_start"},
                               {IDC_PS_K_END, "k_end"},
                               {IDC_PS_RESOLUTION_X, "Auflösung (x)"},
                               {IDC_PS_RESOLUTION_Y, "Auflösung (y)"},
                               {IDC_PS_X0, "Startwert x0"}};
    addRows(d, rows, 100, 130);
    // Takes the row after the last field: 239 - 34 - 8 * 18 = 61. The x of 112 is the fields' own
    // left edge, 8 + 100 + 4.
    d.controls.push_back(choice(IDC_PS_LOGARITHMIC, "Logarithmisch", BS_RADIOBUTTON, 112, rowY(d, rows.size()), 100,
                                WS_GROUP | WS_TABSTOP));
    addButtons(d, "OK", "Cancel");
    return d;
}

DialogTemplate autocorrelation()
{
    DialogTemplate d = dialog(IDD_AUTOCORRELATION, "Autokorrelation", 348, 205);
    addRows(d,
            {{IDC_AC_LAMBDA, "Lambda"},
             {IDC_AC_AVERAGING, "Iterationen (Mittelung)"},
             {IDC_AC_CORRELATION, "Iterationen (Autokorrelation)"},
             {IDC_AC_RESOLUTION_X, "Auflösung (x)"},
             {IDC_AC_RESOLUTION_Y, "Auflösung (y)"},
             {IDC_AC_X0, "Startwert x0"},
             {IDC_AC_CLIP_FROM, "Clip von"},
             {IDC_AC_CLIP_TO, "bis"}},
            120, 140);
    addButtons(d, "OK", "Cancel");
    return d;
}

DialogTemplate invariantDensity()
{
    DialogTemplate d = dialog(IDD_INVARIANT_DENSITY, "Invariante Dichte", 358, 194);
    addRows(d,
            {{IDC_ID_LAMBDA, "Lambda "},
             {IDC_ID_RESOLUTION_X, "Auflösung (x)"},
             {IDC_ID_RESOLUTION_Y, "Auflösung (y)"},
             {IDC_ID_ITERATIONS, "Iterationen"},
             {IDC_ID_X0, "Startwert"},
             {IDC_ID_CLIP_FROM, "Clip von"},
             {IDC_ID_CLIP_TO, "bis"}},
            110, 140);
    addButtons(d, "~OK", "~Cancel");
    return d;
}

// Fields on the left, wide enough for a coordinate with its sign and 15
// decimals; the colour choice in its frame on the right, the check box
// under the fields.
DialogTemplate mandelbrot()
{
    DialogTemplate d = dialog(IDD_MANDELBROT, "Mandelbrotmenge", 292, 224);
    addRows(d,
            {{IDC_MB_X_MIN, "x (min)"},
             {IDC_MB_X_MAX, "x (max)"},
             {IDC_MB_Y_MIN, "y (min)"},
             {IDC_MB_Y_MAX, "y (max)"},
             {IDC_MB_ITERATIONS, "Iterationen"},
             {IDC_MB_RESOLUTION_X, "Auflösung (x)"},
             {IDC_MB_RESOLUTION_Y, "Auflösung (y)"}},
            60, 100);
    // The fields end at 8 + 60 + 4 + 100 = 172, which leaves 8 units before this frame. Wider
    // labels or fields would run into it.
    d.controls.push_back(frameBox(IDC_MB_COLOUR_FRAME, 180, 130, 104, 54));
    d.controls.push_back(choice(IDC_MB_COLOUR, "Farbe", BS_RADIOBUTTON, 186, 166, 96, WS_GROUP | WS_TABSTOP));
    // This and the next choice pass 0 and so stay in the group opened by the colour button, making
    // the three one set for the cursor keys.
    d.controls.push_back(choice(IDC_MB_BLACK_WHITE, "Schwarz/Weiß", BS_RADIOBUTTON, 186, 152, 96, 0));
    d.controls.push_back(choice(IDC_MB_SET_ONLY, "nur Mandelbrotmenge", BS_RADIOBUTTON, 186, 138, 96, 0));
    // Lies between the last field, whose lower edge is at 80, and the buttons, whose upper edge is
    // at 18. Its own group keeps it apart from the three radio buttons.
    d.controls.push_back(
        choice(IDC_MB_DRAW_LIVE, "~während Rechnung zeichnen", BS_AUTOCHECKBOX, 8, 60, 164, WS_GROUP | WS_TABSTOP));
    addButtons(d, "~OK", "~Cancel");
    return d;
}

DialogTemplate graphicConstruction()
{
    DialogTemplate d = dialog(IDD_GRAPHIC_CONSTRUCTION, "Graphic Construction", 259, 121);
    addRows(d,
            {{IDC_GC_LAMBDA, "Lambda"},
             {IDC_GC_RESOLUTION_X, "Auflösung (x)"},
             {IDC_GC_RESOLUTION_Y, "Auflösung (y)"}},
            70, 120);
    addButtons(d, "~OK", "~Cancel");
    return d;
}

// The time group (radio button, slider of 250 positions, milliseconds
// field) in a frame on the left, the key-press group in one on the right.
DialogTemplate delay()
{
    DialogTemplate d = dialog(IDD_DELAY, "Verzögerung", 265, 115);
    DialogControlTemplate slider = control(WC_SLIDER, IDC_DL_SLIDER, "", 12, 50, 148, 16,
                                           SLS_HORIZONTAL | SLS_PRIMARYSCALE1 | WS_TABSTOP | WS_GROUP | visible);
    // control() takes no increment count, so it is set on this local before the list below copies
    // it.
    slider.sliderIncrements = 250;
    // The assignment replaces the whole list, so it must come before addButtons, which appends.
    d.controls = {
        frameBox(IDC_DL_TIME_FRAME, 6, 24, 160, 70),
        choice(IDC_DL_TIME, "~Zeit (ms)", BS_RADIOBUTTON, 12, 78, 80, WS_GROUP | WS_TABSTOP),
        slider,
        entryField(IDC_DL_MILLISECONDS, 12, 32, 60),
        frameBox(IDC_DL_KEY_FRAME, 172, 24, 86, 70),
        choice(IDC_DL_KEY, "~Tastendruck", BS_RADIOBUTTON, 178, 78, 76, WS_GROUP | WS_TABSTOP),
    };
    addButtons(d, "~OK", "~Cancel");
    return d;
}

DialogTemplate startValue()
{
    DialogTemplate d = dialog(IDD_START_VALUE, "Startwert x0", 187, 64);
    addRows(d, {{IDC_SV_X0, "x0"}}, 30, 130);
    addButtons(d, "OK", "Cancel");
    return d;
}

DialogTemplate iterate()
{
    // A height of 54 is the least that fits one row: the text is at 20, the field's lower edge at
    // 18, exactly where the buttons end.
    DialogTemplate d = dialog(IDD_ITERATE, "n-te Iterierte", 171, 54);
    addRows(d, {{IDC_IT_N, "n"}}, 30, 120);
    addButtons(d, "OK", "Cancel");
    return d;
}

}  // namespace

void loadDialogTemplates()
{
    ResourceTable& table = ResourceTable::instance();
    // All twelve templates are built before the first is added. They live in a temporary list that
    // ends with the loop, so a pointer to d must not be kept beyond it.
    for (const DialogTemplate& d :
         {productInformation(), functionChooser(), logisticMap(), liapunov(), powerSpectrum(), autocorrelation(),
          invariantDensity(), mandelbrot(), graphicConstruction(), delay(), startValue(), iterate()})
        table.addDialog(d);
    // Drawn once here, at registration.
    table.addBitmap(IDB_PRODUCT_INFO, productBitmap());
}
