// What a refusal says in the status line besides its beeps: a refused field
// value names the field's label and what it accepts, a refused OK names the
// test that failed, in the item dialogs and in those with a procedure of
// their own; the note goes again after a few seconds.
#include <gtest/gtest.h>

#include <string>

#include "calc/bifurcation/LogisticMapWindow.h"
#include "calc/mandelbrot/MandelbrotWindow.h"
#include "calc/spectrum/PowerSpectrumWindow.h"
#include "dialogs/RefusalNote.h"
#include "dialogs/StandardBounds.h"
#include "platform/dos/BeepRecorder.h"
#include "platform/dos/DosApi.h"
#include "platform/win/DialogApi.h"
#include "platform/win/StatusLine.h"
#include "resources/dlg.h"
#include "support/AppFixture.h"

namespace {

struct AcceptedCase {
    FieldKind kind;
    FieldBounds bounds;
    const char* text;
};

// Each kind of bound in words; an integer's exclusive bounds as the whole
// numbers inside them.
TEST(RefusalNote, AcceptedFromKindAndBounds)
{
    const AcceptedCase cases[] = {
        {FieldKind::Real, UNBOUNDED, "a number"},
        {FieldKind::Real, LAMBDA_CLOSED, "a number from 0 to 4"},
        {FieldKind::Real, LAMBDA_MIN_BOUNDS, "a number at least 0 and below 4"},
        {FieldKind::Real, LAMBDA_MAX_BOUNDS, "a number above 0 and at most 4"},
        {FieldKind::Real, FieldBounds{true, -0.5L, Bound::Exclusive, 0.25L, Bound::Exclusive},
         "a number above -0.5 and below 0.25"},
        {FieldKind::Integer, RESOLUTION_BOUNDS, "a whole number from 51 to 9999"},
        {FieldKind::Integer, closedRange(50.0L, 215752192.0L), "a whole number from 50 to 215752192"},
        {FieldKind::Integer, UNBOUNDED, "a whole number"},
    };
    for (const AcceptedCase& c : cases)
        EXPECT_EQ(RefusalNote::accepted(c.kind, c.bounds), c.text);
}

struct NoteCase {
    const char* name;
    void (*routine)(void*);
    void* (*record)();
    const char* title;
    USHORT field;
    const char* typed;
    std::size_t beeps;
    const char* note;
};

class NoteFixture : public AppFixture {
protected:
    std::string statusText()
    {
        char text[256];
        WinQueryStatusText(driver->mainFrame(), sizeof text, text);
        return text;
    }
    void open(const NoteCase& c)
    {
        startApp();
        beginThread(c.routine, 128000, c.record());
        ASSERT_TRUE(driver->waitDialog(c.title, 30000));
    }
    void cancel()
    {
        driver->press(DID_CANCEL);
        EXPECT_TRUE(driver->waitFor([&] { return plotFrames().empty(); }, 30000));
        closeAndExpectExit(0);
    }
};

class RefusalNoteTest : public NoteFixture, public ::testing::WithParamInterface<NoteCase> {};

void* diagram()
{
    return new LogisticMapParams();
}

void* mandelbrot()
{
    return new MandelbrotParams();
}

void* spectrum()
{
    return new PowerSpectrumParams();
}

// A refused field value: the written beeps, and the status line says for a
// few seconds what the field accepts.
TEST_P(RefusalNoteTest, RefusedValueSaysWhatTheFieldAccepts)
{
    const NoteCase& c = GetParam();
    open(c);
    EXPECT_EQ(statusText(), "");
    BeepRecorder::instance().clear();
    ASSERT_TRUE(driver->type(c.field, c.typed));
    ASSERT_TRUE(driver->focus(DID_CANCEL));
    EXPECT_EQ(BeepRecorder::instance().beeps(), std::vector<BeepRecord>(c.beeps, BeepRecord{60, 100}));
    EXPECT_EQ(statusText(), c.note);
    EXPECT_TRUE(driver->waitFor([&] { return statusText().empty(); }, 30000)) << "the note stays";
    cancel();
}

const NoteCase fieldCases[] = {
    {"ItemDialogReal", LogisticMapWindow::runWindowThread, diagram, "", IDC_LM_LAMBDA_MIN, "4", 5,
     "Lambda (min): a number at least 0 and below 4"},
    {"ItemDialogInteger", LogisticMapWindow::runWindowThread, diagram, "", IDC_LM_RESOLUTION_X, "2.5", 5,
     "Auflösung (x): a whole number from 51 to 9999"},
    {"OwnProcedureReal", MandelbrotWindow::runWindowThread, mandelbrot, "Mandelbrotmenge", IDC_MB_X_MIN, "-4.5", 1,
     "x (min): a number from -4 to 4"},
    {"OwnProcedureInteger", PowerSpectrumWindow::runWindowThread, spectrum, "Power Spectrum", IDC_PS_ITERATIONS, "1e7",
     1, "Iterationen: a whole number from 0 to 999999"},
};

INSTANTIATE_TEST_SUITE_P(Fields, RefusalNoteTest, ::testing::ValuesIn(fieldCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct OkCase {
    const char* name;
    NoteCase dialog;
    std::vector<std::pair<USHORT, const char*>> typed;
    const char* note;
};

class OkRefusalTest : public NoteFixture, public ::testing::WithParamInterface<OkCase> {};

// A refused OK keeps its written reaction (silence in the item dialogs, one
// beep in the others) and says which test failed.
TEST_P(OkRefusalTest, RefusedOkSaysWhichTestFailed)
{
    const OkCase& c = GetParam();
    open(c.dialog);
    for (const auto& [field, text] : c.typed) {
        ASSERT_TRUE(driver->type(field, text));
        ASSERT_TRUE(driver->focus(DID_CANCEL));
    }
    BeepRecorder::instance().clear();
    driver->press(DID_OK);
    EXPECT_FALSE(driver->noDialog());
    EXPECT_EQ(BeepRecorder::instance().count(), c.dialog.beeps == 5 ? 0u : 1u);
    EXPECT_EQ(statusText(), c.note);
    cancel();
}

const OkCase okCases[] = {
    {"LambdaRange",
     fieldCases[0],
     {{IDC_LM_LAMBDA_MIN, "3.5"}, {IDC_LM_LAMBDA_MAX, "3.2"}},
     "Lambda (min) must be below Lambda (max)"},
    {"ClipRange", fieldCases[0], {{IDC_LM_CLIP_FROM, "0.6"}, {IDC_LM_CLIP_TO, "0.5"}}, "Clip von must be below bis"},
    {"PlaneX", fieldCases[2], {{IDC_MB_X_MIN, "2"}}, "x (min) must be below x (max)"},
    {"PlaneY", fieldCases[2], {{IDC_MB_Y_MAX, "-1.5"}}, "y (min) must be below y (max)"},
    {"Frequencies", fieldCases[3], {{IDC_PS_K_END, "1001"}}, "k_end - k_start must be below Iterationen"},
};

INSTANTIATE_TEST_SUITE_P(Tests, OkRefusalTest, ::testing::ValuesIn(okCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
