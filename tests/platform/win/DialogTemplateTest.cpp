// Dialog templates: dialog units, where a dialog opens, WM_INITDLG, and the
// program's twelve dialogs loaded from its resources with their controls
// and the bitmap of the product information dialog.
#include <gtest/gtest.h>

#include <set>
#include <ostream>
#include <string>
#include <vector>

#include "DialogThreadFixture.h"
#include "resources/ProgramResources.h"
#include "resources/dlg.h"

namespace {

// Returns a copy taken under the desktop's lock, so no Window pointer is used after the lock is
// released. A handle that find does not know gives an empty string, which then fails a comparison
// with a class name instead of dereferencing null.
std::string classOf(HWND hwnd)
{
    std::lock_guard<std::recursive_mutex> guard(Desktop::instance().lock());
    Window* window = Desktop::instance().find(hwnd);
    return window ? window->className : std::string();
}

// Same pattern as classOf: the state is copied while the lock is held, and an unknown handle gives
// a default ControlState.
ControlState stateOf(HWND hwnd)
{
    std::lock_guard<std::recursive_mutex> guard(Desktop::instance().lock());
    Window* window = Desktop::instance().find(hwnd);
    return window ? window->control : ControlState{};
}

SWP position(HWND hwnd)
{
    // Zeroed first, as the result of the query is not checked and the tests compare the fields
    // directly.
    SWP swp{};
    WinQueryWindowPos(hwnd, &swp);
    return swp;
}

// One row of the mapping table: a point in dialog units and the whole pixels it must become.
struct UnitCase {
    POINTL units;
    POINTL pixels;
};

// googletest finds this by argument-dependent lookup when it prints the parameter, so it has to
// stay in the namespace of UnitCase.
void PrintTo(const UnitCase& row, std::ostream* out)
{
    *out << "(" << row.units.x << ", " << row.units.y << ")";
}

class DialogUnitTest : public DialogThreadFixture, public ::testing::WithParamInterface<UnitCase> {};

// With the headless cell of 6 x 12 a unit is 1.5 pixels across and 1.5
// up, counted down to whole pixels.
TEST_P(DialogUnitTest, UnitsMapToPixelsAndBack)
{
    const UnitCase& row = GetParam();
    POINTL p = row.units;
    ASSERT_TRUE(WinMapDlgPoints(NULLHANDLE, &p, 1, TRUE));
    EXPECT_EQ(p.x, row.pixels.x);
    EXPECT_EQ(p.y, row.pixels.y);
    // The way back starts from pixels already cut to whole numbers, so it may miss by one unit: 7
    // units up are 10.5 pixels, kept as 10, and 10 * 8 / 12 is 6.67. Hence the tolerance of 1
    // below.
    ASSERT_TRUE(WinMapDlgPoints(NULLHANDLE, &p, 1, FALSE));
    EXPECT_LE(std::abs(p.x - row.units.x), 1);
    EXPECT_LE(std::abs(p.y - row.units.y), 1);
}

// The rows cover zero, one full cell (4 x 8 units are 6 x 12 pixels), odd values that lose a half
// (3 becomes 4, 137 becomes 205) and negative coordinates.
INSTANTIATE_TEST_SUITE_P(Table, DialogUnitTest,
                         ::testing::Values(UnitCase{{0, 0}, {0, 0}}, UnitCase{{4, 8}, {6, 12}},
                                           UnitCase{{1, 1}, {1, 1}}, UnitCase{{3, 7}, {4, 10}},
                                           UnitCase{{276, 137}, {414, 205}}, UnitCase{{-4, -8}, {-6, -12}}));

class DialogPlacementTest : public DialogThreadFixture {
protected:
    // Registers a 40 x 16 unit template, 60 x 24 pixels with the headless cell, and loads it at
    // once. The id is 60 on each call although position and style vary, so the callers rely on the
    // latest registration being the one that loads.
    HWND load(SHORT x, SHORT y, ULONG style, HWND owner = HWND_DESKTOP)
    {
        DialogTemplate t{60, "Placed", x, y, 40, 16, FCF_TITLEBAR, style, {}};
        ResourceTable::instance().addDialog(t);
        return WinLoadDlg(HWND_DESKTOP, owner, nullptr, NULLHANDLE, 60, nullptr);
    }
};

// A view that reports a larger font cell makes the same template larger.
TEST_F(DialogPlacementTest, SizeFollowsTheReportedCharacterCell)
{
    HWND small = load(0, 0, 0);
    // The cell is changed between the two loads: 40 * 8 / 4 = 80 and 16 * 16 / 8 = 32 for the
    // second dialog. The first is measured afterwards too and must still have the size it was
    // created with.
    WinSetSysValue(HWND_DESKTOP, SV_CXDLGCHAR, 8);
    WinSetSysValue(HWND_DESKTOP, SV_CYDLGCHAR, 16);
    HWND large = load(0, 0, 0);
    EXPECT_EQ(position(small).cx, 60);
    EXPECT_EQ(position(small).cy, 24);
    EXPECT_EQ(position(large).cx, 80);
    EXPECT_EQ(position(large).cy, 32);
    WinDestroyWindow(small);
    WinDestroyWindow(large);
}

// Controls that reach under the title bar or past the border make the
// frame grow up and to the right by as much, still on the screen; a frame
// that holds its controls keeps its size.
TEST_F(DialogPlacementTest, FrameGrowsToHoldItsControls)
{
    // The expected values cx, cy and atY are pixels of the frame, while y and the control's
    // rectangle are dialog units.
    struct Row {
        const char* what;
        DialogControlTemplate control;
        SHORT y;
        LONG cx, cy, atY;
    };
    const ULONG text = SS_TEXT | WS_VISIBLE;
    // The template is 100 x 40 units, so 150 x 60 pixels before growing. "High" ends at 45 + 12 =
    // 57 pixels, and the frame becomes 80 to leave room above it. "Wide" ends at 135 + 30 = 165,
    // and the frame becomes 168. In the last row 1000 units are far above the screen, so the frame
    // is moved down to 768 - 80, which counts the grown height and not the original 60.
    const Row rows[] = {
        {"inside", {WC_STATIC, 10, "In", 4, 4, 40, 8, text, 0}, 0, 150, 60, 0},
        {"under the title bar", {WC_STATIC, 10, "High", 4, 30, 40, 8, text, 0}, 0, 150, 80, 0},
        {"past the border", {WC_STATIC, 10, "Wide", 90, 4, 20, 8, text, 0}, 0, 168, 60, 0},
        {"at the top of the screen", {WC_STATIC, 10, "High", 4, 30, 40, 8, text, 0}, 1000, 150, 80, 768 - 80},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        DialogTemplate t{63, "Grown", 0, row.y, 100, 40, FCF_TITLEBAR | FCF_DLGBORDER, FS_SCREENALIGN, {row.control}};
        ResourceTable::instance().addDialog(t);
        HWND dialog = WinLoadDlg(HWND_DESKTOP, HWND_DESKTOP, nullptr, NULLHANDLE, 63, nullptr);
        ASSERT_NE(dialog, NULLHANDLE);
        EXPECT_EQ(position(dialog).cx, row.cx);
        EXPECT_EQ(position(dialog).cy, row.cy);
        EXPECT_EQ(position(dialog).y, row.atY);
        // Positions count from the lower left corner, so a frame that grows up and to the right
        // leaves its controls where the template put them: 30 units stay 45 pixels.
        EXPECT_EQ(position(WinWindowFromID(dialog, 10)).y, row.control.y * 12 / 8) << "the control moved";
        WinDestroyWindow(dialog);
    }
}

TEST_F(DialogPlacementTest, PositionCountsFromOwnerScreenOrPointer)
{
    ULONG flags = FCF_TITLEBAR;
    HWND owner = WinCreateStdWindow(HWND_DESKTOP, WS_VISIBLE, &flags, nullptr, "Owner", 0, NULLHANDLE, 0, nullptr);
    // The owner's corner at (100, 50) and the pointer at (300, 200) differ from each other and
    // from the screen's origin, so each row below can match just one reference point.
    WinSetWindowPos(owner, HWND_TOP, 100, 50, 300, 200, SWP_MOVE | SWP_SIZE);
    WinSetPointerPos(HWND_DESKTOP, 300, 200);
    struct Row {
        SHORT x, y;
        ULONG style;
        LONG atX, atY;
    };
    // The offset of 10, 20 units is 15, 30 pixels, added to the owner's corner (115, 80), the
    // screen's (15, 30) or the pointer (315, 230). The last two rows would lie off the screen and
    // are moved back until the 60 x 24 dialog touches its edge.
    for (const Row& row : {Row{10, 20, 0, 115, 80}, Row{10, 20, FS_SCREENALIGN, 15, 30},
                           Row{10, 20, FS_MOUSEALIGN, 315, 230}, Row{1000, 1000, FS_SCREENALIGN, 1024 - 60, 768 - 24},
                           Row{-40, -40, FS_SCREENALIGN, 0, 0}}) {
        HWND dialog = load(row.x, row.y, row.style, owner);
        EXPECT_EQ(position(dialog).x, row.atX) << row.x << " " << std::hex << row.style;
        EXPECT_EQ(position(dialog).y, row.atY) << row.y << " " << std::hex << row.style;
        WinDestroyWindow(dialog);
    }
    WinDestroyWindow(owner);
}

// What recordInit saw. A dialog procedure is a plain function without a context of its own, so the
// record is a global that a test resets before it loads a dialog.
struct InitRecord {
    HWND focusWindow = NULLHANDLE;
    PVOID params = nullptr;
    int count = 0;
};
InitRecord initRecord;

MRESULT recordInit(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    if (msg == WM_INITDLG) {
        ++initRecord.count;
        initRecord.focusWindow = HWNDFROMMP(mp1);
        initRecord.params = mp2;
    }
    // The message goes on to the default procedure and its answer is returned, so recordInit does
    // not claim to have set the focus itself; the test below relies on the system then focusing
    // the first tab stop.
    return WinDefDlgProc(hwnd, msg, mp1, mp2);
}

// WM_INITDLG comes once, while the dialog is being loaded, with the window
// that will get the focus and the caller's creation data.
TEST_F(DialogPlacementTest, InitDialogCarriesFocusWindowAndCreationData)
{
    DialogTemplate t{61, "Init", 0, 0, 100, 60, FCF_TITLEBAR, 0, {}};
    // The static comes first but is no tab stop, so the entry field 11, and not simply the first
    // control, has to be the focus window.
    t.controls = {{WC_STATIC, 10, "Label", 4, 40, 40, 8, SS_TEXT | WS_VISIBLE, 0},
                  {WC_ENTRYFIELD, 11, "", 4, 30, 40, 8, WS_TABSTOP | WS_VISIBLE, 0},
                  {WC_BUTTON, 12, "Go", 4, 4, 40, 14, BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 0}};
    ResourceTable::instance().addDialog(t);
    int data = 0;
    // Cleared right before the load, so that count covers this dialog alone.
    initRecord = InitRecord{};
    HWND dialog = WinLoadDlg(HWND_DESKTOP, HWND_DESKTOP, recordInit, NULLHANDLE, 61, &data);
    ASSERT_NE(dialog, NULLHANDLE);
    EXPECT_EQ(initRecord.count, 1);
    EXPECT_EQ(initRecord.focusWindow, WinWindowFromID(dialog, 11));
    // The address itself is compared: the creation data must arrive as the pointer the caller
    // passed.
    EXPECT_EQ(initRecord.params, &data);
    EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), WinWindowFromID(dialog, 11));
    EXPECT_EQ(WinQueryWindow(WinWindowFromID(dialog, 11), QW_OWNER), dialog);
    WinDestroyWindow(dialog);
}

// The load must fail as a whole. The window count in the fixture's TearDown also catches a frame
// that was created before the bad control was reached and then left behind.
TEST_F(DialogPlacementTest, TemplateWithAnUnknownControlClassDoesNotLoad)
{
    DialogTemplate t{62, "Broken", 0, 0, 100, 60, FCF_TITLEBAR, 0, {}};
    t.controls = {{"NoSuchClass", 10, "", 4, 4, 40, 8, WS_VISIBLE, 0}};
    ResourceTable::instance().addDialog(t);
    EXPECT_EQ(WinLoadDlg(HWND_DESKTOP, HWND_DESKTOP, nullptr, NULLHANDLE, 62, nullptr), NULLHANDLE);
}

// One control a dialog must contain. The kind is compared exactly within the primary style bits,
// while flags is a minimum: further bits in the real style are accepted, and 0 demands nothing.
struct ExpectedControl {
    USHORT id;
    const char* className;
    ULONG kind;    // the style's primary bits
    ULONG flags;   // further style bits the control must have
};

// One row of the dialog table. cx and cy are dialog units. The name becomes part of the test's
// name, so it must be unique and made of letters, digits or underscores. A control missing from
// the list is not reported, as the test looks up just the listed ones.
struct ProgramDialog {
    const char* name;
    ULONG id;
    const char* title;
    SHORT cx;
    SHORT cy;
    std::vector<ExpectedControl> controls;
};

void PrintTo(const ProgramDialog& row, std::ostream* out)
{
    *out << row.name;
}

// Appends the three buttons that all dialogs but the product information share. That one has no
// such call and lists its OK button itself.
std::vector<ExpectedControl> withButtons(std::vector<ExpectedControl> controls)
{
    controls.push_back({DID_OK, WC_BUTTON, BS_PUSHBUTTON, BS_DEFAULT});
    controls.push_back({DID_CANCEL, WC_BUTTON, BS_PUSHBUTTON, 0});
    controls.push_back({IDC_HELP, WC_BUTTON, BS_PUSHBUTTON, BS_HELP});
    return controls;
}

// Each id stands for two controls: the entry field and its label, a static whose id is
// IDC_LABEL_OFFSET higher. The casts are needed because a brace initializer does not allow
// narrowing from unsigned to USHORT.
std::vector<ExpectedControl> fields(std::initializer_list<unsigned> ids)
{
    std::vector<ExpectedControl> controls;
    for (unsigned id : ids) {
        controls.push_back({static_cast<USHORT>(id), WC_ENTRYFIELD, 0, WS_TABSTOP});
        controls.push_back({static_cast<USHORT>(id + IDC_LABEL_OFFSET), WC_STATIC, SS_TEXT, 0});
    }
    return controls;
}

// Joins two lists, for dialogs that have other controls beside their fields. The first is taken by
// value and extended, so the caller's list is unchanged.
std::vector<ExpectedControl> plus(std::vector<ExpectedControl> a, const std::vector<ExpectedControl>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

class ProgramDialogTest : public DialogThreadFixture, public ::testing::WithParamInterface<ProgramDialog> {
protected:
    void SetUp() override
    {
        // The base comes first, as it resets the desktop and creates the message queue. The
        // resources are loaded for each test anew because the base's TearDown clears the resource
        // table.
        DialogThreadFixture::SetUp();
        ProgramResources::load();
    }
};

// Each dialog loads with the default procedure as a titled frame with a
// system menu, its size in dialog units, and every control it must have.
TEST_P(ProgramDialogTest, LoadsWithItsControls)
{
    const ProgramDialog& row = GetParam();
    HWND dialog = WinLoadDlg(HWND_DESKTOP, HWND_DESKTOP, nullptr, NULLHANDLE, row.id, nullptr);
    ASSERT_NE(dialog, NULLHANDLE);
    EXPECT_EQ(classOf(dialog), WC_FRAME);
    char title[64] = {};
    WinQueryWindowText(dialog, sizeof title, title);
    EXPECT_STREQ(title, row.title);
    EXPECT_NE(WinWindowFromID(dialog, FID_SYSMENU), NULLHANDLE);
    EXPECT_NE(WinWindowFromID(dialog, FID_TITLEBAR), NULLHANDLE);
    // The width must match exactly, cut to whole pixels (357 units are 535), so no control may
    // force the frame wider. The height is a lower bound, since a frame grows upwards when a
    // control would reach under its title bar.
    EXPECT_EQ(position(dialog).cx, row.cx * 6 / 4);
    EXPECT_GE(position(dialog).cy, row.cy * 12 / 8);
    // The frame's rectangle is given from its own origin, not from its place on the screen.
    // WinCalcFrameRect with FALSE turns it into the client rectangle, which is then in the same
    // coordinates as the positions of the controls.
    RECTL client{0, 0, position(dialog).cx, position(dialog).cy};
    ASSERT_TRUE(WinCalcFrameRect(dialog, &client, FALSE));
    std::set<USHORT> ids;
    for (const ExpectedControl& expected : row.controls) {
        HWND control = WinWindowFromID(dialog, expected.id);
        ASSERT_NE(control, NULLHANDLE) << "control " << expected.id;
        // Guards the table itself: an id given twice, for instance a label id from fields that
        // equals another control's id, would check one window twice and hide a missing one.
        EXPECT_TRUE(ids.insert(expected.id).second) << "control " << expected.id << " listed twice";
        EXPECT_EQ(classOf(control), expected.className) << "control " << expected.id;
        ULONG style = WinQueryWindowULongStyle(control);
        // Buttons and statics keep their primary style in different bits, so the mask depends on
        // the class. Entry fields and sliders are left out of the comparison below, and the kind
        // of 0 in their rows has no effect.
        ULONG mask = classOf(control) == WC_BUTTON ? BS_PRIMARYSTYLES : SS_PRIMARYSTYLES;
        if (classOf(control) != WC_ENTRYFIELD && classOf(control) != WC_SLIDER) {
            EXPECT_EQ(style & mask, expected.kind) << "control " << expected.id;
        }
        EXPECT_EQ(style & expected.flags, expected.flags) << "control " << expected.id;
        EXPECT_TRUE(style & WS_VISIBLE) << "control " << expected.id;
        SWP at = position(control);
        // Touching the client area's edge is allowed; one pixel beyond it fails.
        EXPECT_TRUE(at.x >= client.xLeft && at.y >= client.yBottom && at.x + at.cx <= client.xRight &&
                    at.y + at.cy <= client.yTop)
            << "control " << expected.id << " lies outside the client area";
    }
    WinDestroyWindow(dialog);
}

// A frame drawn around a group of controls, checked as a static of its own.
ExpectedControl frameBox(unsigned id)
{
    return {static_cast<USHORT>(id), WC_STATIC, SS_FGNDFRAME, 0};
}

// Expects a button that is a tab stop, of whatever kind is passed, so it also serves for the check
// box IDC_MB_DRAW_LIVE. Buttons not required to be tab stops, such as IDC_MB_BLACK_WHITE, are
// written out in the table with flags of 0.
ExpectedControl radio(unsigned id, ULONG kind = BS_RADIOBUTTON)
{
    return {static_cast<USHORT>(id), WC_BUTTON, kind, WS_TABSTOP};
}

// One row for each dialog, with sizes in dialog units. An empty title means the loaded dialog must
// have an empty one, as it is compared like the others. The function at the end names each test
// after its row.
INSTANTIATE_TEST_SUITE_P(
    Table, ProgramDialogTest,
    ::testing::Values(
        ProgramDialog{"ProductInformation", IDD_PRODUCT_INFO, "Product information", 276, 137,
                      {{IDC_PI_BITMAP, WC_STATIC, SS_BITMAP, 0},
                       {IDC_PI_VERSION, WC_STATIC, SS_TEXT, DT_CENTER},
                       {IDC_PI_CREDIT_FIRST, WC_STATIC, SS_TEXT, DT_CENTER},
                       {IDC_PI_CREDIT_SECOND, WC_STATIC, SS_TEXT, DT_CENTER},
                       {DID_OK, WC_BUTTON, BS_PUSHBUTTON, BS_DEFAULT},
                       frameBox(IDC_PI_VERSION_FRAME)}},
        ProgramDialog{"FunctionChooser", IDD_FUNCTION_CHOOSER, "Funktion wählen", 226, 125,
                      withButtons({frameBox(IDC_FC_QUESTION_FRAME),
                                   {IDC_FC_QUESTION, WC_STATIC, SS_TEXT, DT_MNEMONIC},
                                   frameBox(IDC_FC_CHOICE_FRAME), radio(IDC_FC_PLOT), radio(IDC_FC_LIAPUNOV),
                                   radio(IDC_FC_POWER_SPECTRUM), radio(IDC_FC_AUTOCORRELATION),
                                   radio(IDC_FC_DENSITY), radio(IDC_FC_CONSTRUCTION, BS_AUTORADIOBUTTON)})},
        ProgramDialog{"LogisticMap", IDD_LOGISTIC_MAP, "", 348, 204,
                      withButtons(fields({IDC_LM_LAMBDA_MIN, IDC_LM_LAMBDA_MAX, IDC_LM_RESOLUTION_X,
                                          IDC_LM_RESOLUTION_Y, IDC_LM_TRANSIENT, IDC_LM_PLOT_ITERATIONS,
                                          IDC_LM_CLIP_FROM, IDC_LM_CLIP_TO}))},
        ProgramDialog{"Liapunov", IDD_LIAPUNOV, "", 357, 193,
                      withButtons(fields({IDC_LY_LAMBDA_MIN, IDC_LY_LAMBDA_MAX, IDC_LY_RESOLUTION_X,
                                          IDC_LY_RESOLUTION_Y, IDC_LY_PERIOD, IDC_LY_CLIP_FROM, IDC_LY_CLIP_TO}))},
        ProgramDialog{"PowerSpectrum", IDD_POWER_SPECTRUM, "Power Spectrum", 258, 239,
                      withButtons(plus(fields({IDC_PS_LAMBDA, IDC_PS_ITERATIONS, IDC_PS_TRANSIENT, IDC_PS_K_START,
                                               IDC_PS_K_END, IDC_PS_RESOLUTION_X, IDC_PS_RESOLUTION_Y, IDC_PS_X0}),
                                       {radio(IDC_PS_LOGARITHMIC)}))},
        ProgramDialog{"Autocorrelation", IDD_AUTOCORRELATION, "Autokorrelation", 348, 205,
                      withButtons(fields({IDC_AC_LAMBDA, IDC_AC_AVERAGING, IDC_AC_CORRELATION, IDC_AC_RESOLUTION_X,
                                          IDC_AC_RESOLUTION_Y, IDC_AC_X0, IDC_AC_CLIP_FROM, IDC_AC_CLIP_TO}))},
        ProgramDialog{"InvariantDensity", IDD_INVARIANT_DENSITY, "Invariante Dichte", 358, 194,
                      withButtons(fields({IDC_ID_LAMBDA, IDC_ID_RESOLUTION_X, IDC_ID_RESOLUTION_Y,
                                          IDC_ID_ITERATIONS, IDC_ID_X0, IDC_ID_CLIP_FROM, IDC_ID_CLIP_TO}))},
        ProgramDialog{"Mandelbrot", IDD_MANDELBROT, "Mandelbrotmenge", 292, 224,
                      withButtons(plus(fields({IDC_MB_X_MIN, IDC_MB_X_MAX, IDC_MB_Y_MIN, IDC_MB_Y_MAX,
                                               IDC_MB_ITERATIONS, IDC_MB_RESOLUTION_X, IDC_MB_RESOLUTION_Y}),
                                       {radio(IDC_MB_COLOUR), {IDC_MB_BLACK_WHITE, WC_BUTTON, BS_RADIOBUTTON, 0},
                                        {IDC_MB_SET_ONLY, WC_BUTTON, BS_RADIOBUTTON, 0},
                                        radio(IDC_MB_DRAW_LIVE, BS_AUTOCHECKBOX), frameBox(IDC_MB_COLOUR_FRAME)}))},
        ProgramDialog{"GraphicConstruction", IDD_GRAPHIC_CONSTRUCTION, "Graphic Construction", 259, 121,
                      withButtons(fields({IDC_GC_LAMBDA, IDC_GC_RESOLUTION_X, IDC_GC_RESOLUTION_Y}))},
        ProgramDialog{"Delay", IDD_DELAY, "Verzögerung", 265, 115,
                      withButtons({frameBox(IDC_DL_TIME_FRAME), radio(IDC_DL_TIME),
                                   {IDC_DL_SLIDER, WC_SLIDER, 0, WS_TABSTOP},
                                   {IDC_DL_MILLISECONDS, WC_ENTRYFIELD, 0, WS_TABSTOP},
                                   frameBox(IDC_DL_KEY_FRAME), radio(IDC_DL_KEY)})},
        ProgramDialog{"StartValue", IDD_START_VALUE, "Startwert x0", 187, 64, withButtons(fields({IDC_SV_X0}))},
        ProgramDialog{"Iterate", IDD_ITERATE, "n-te Iterierte", 171, 54, withButtons(fields({IDC_IT_N}))}),
    [](const auto& info) { return std::string(info.param.name); });

// Takes over the SetUp that loads the program's resources. Its tests are not parameterized, so
// they must not call GetParam.
class ProgramResourceTest : public ProgramDialogTest {};

// The delay slider has 250 positions, 0 to 249.
TEST_F(ProgramResourceTest, DelaySliderHasTwoHundredFiftyPositions)
{
    HWND dialog = WinLoadDlg(HWND_DESKTOP, HWND_DESKTOP, nullptr, NULLHANDLE, IDD_DELAY, nullptr);
    // The same selector is used to set and to query, so both count in slider positions and not in
    // pixels.
    MPARAM arm = MPFROM2SHORT(SMA_SLIDERARMPOSITION, SMA_INCREMENTVALUE);
    // 1000 lies far past the end, and the slider is expected to stop at its last position. Reading
    // back 249 therefore proves the number of positions.
    WinSendDlgItemMsg(dialog, IDC_DL_SLIDER, SLM_SETSLIDERINFO, arm, MPFROMLONG(1000));
    EXPECT_EQ(LONGFROMMR(WinSendDlgItemMsg(dialog, IDC_DL_SLIDER, SLM_QUERYSLIDERINFO, arm, nullptr)), 249u);
    WinDestroyWindow(dialog);
}

// Bitmap 6 is an 80 x 80 picture in 16 colours that the bitmap static of
// the product information dialog names, and it shows more than a blank.
TEST_F(ProgramResourceTest, ProductBitmapIsSixteenColoursOfEightyByEighty)
{
    std::optional<BitmapResource> bitmap = ResourceTable::instance().bitmap(IDB_PRODUCT_INFO);
    ASSERT_TRUE(bitmap);
    EXPECT_EQ(bitmap->cx, 80);
    EXPECT_EQ(bitmap->cy, 80);
    EXPECT_EQ(bitmap->bitCount, 4);
    EXPECT_EQ(bitmap->colours.size(), 16u);
    // Two pixels share a byte at 4 bits each, so a row of 80 takes 40 bytes, already a multiple of
    // four and without padding.
    ASSERT_EQ(bitmap->bits.size(), 80u * 40u);
    std::set<int> indexes;
    for (BYTE b : bitmap->bits) {
        // The upper and the lower half of the byte are the colour indexes of two neighbouring
        // pixels. A blank picture would give a single index; at least 8 of the 16 must occur.
        indexes.insert(b >> 4);
        indexes.insert(b & 0x0F);
    }
    EXPECT_GE(indexes.size(), 8u);
    HWND dialog = WinLoadDlg(HWND_DESKTOP, HWND_DESKTOP, nullptr, NULLHANDLE, IDD_PRODUCT_INFO, nullptr);
    // Checks the link from the dialog to the picture: the static's state must hold the id of the
    // bitmap examined above.
    EXPECT_EQ(stateOf(WinWindowFromID(dialog, IDC_PI_BITMAP)).bitmapId, IDB_PRODUCT_INFO);
    WinDestroyWindow(dialog);
}

}  // namespace
