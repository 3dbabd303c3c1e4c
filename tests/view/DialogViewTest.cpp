// Dialogs as Qt dialogs: controls where the model has them, typing, clicks,
// focus and keys that reach the model, checks that only the model sets,
// the model's selection and focus shown, names for every control, and the
// keyboard back with the owner once a dialog closes.
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <vector>

#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTest>

#include "ViewFixture.h"
#include "platform/dos/DosApi.h"
#include "platform/input/InputRouter.h"
#include "platform/view/DialogMirror.h"
#include "platform/view/MainFrameWindow.h"
#include "platform/win/DialogApi.h"
#include "platform/win/ResourceTable.h"
#include "platform/win/WinApi.h"
#include "resources/dlg.h"

namespace {

constexpr ULONG TEST_DIALOG = 4711;
constexpr USHORT FIRST_FIELD = 10;
constexpr USHORT SECOND_FIELD = 11;
constexpr USHORT MANUAL_RADIO = 20;
constexpr USHORT AUTO_RADIO = 21;
constexpr USHORT AUTO_CHECK = 22;
constexpr USHORT SLIDER = 30;
constexpr USHORT LABEL = 40;
constexpr USHORT SECOND_LABEL = 41;

DialogTemplate testDialog()
{
    DialogTemplate d;
    d.id = TEST_DIALOG;
    d.title = "Parameter";
    d.x = 20;
    d.y = 20;
    d.cx = 200;
    d.cy = 120;
    d.frameFlags = FCF_TITLEBAR | FCF_SYSMENU | FCF_DLGBORDER;
    const ULONG shown = WS_VISIBLE;
    auto add = [&d](const char* cls, USHORT id, const char* text, SHORT x, SHORT y, SHORT cx, SHORT cy,
                    ULONG style) {
        d.controls.push_back(DialogControlTemplate{cls, id, text, x, y, cx, cy, style, 0});
    };
    add(WC_STATIC, LABEL, "~Lambda", 8, 92, 50, 8, SS_TEXT | DT_LEFT | DT_MNEMONIC | shown);
    add(WC_ENTRYFIELD, FIRST_FIELD, "3.5", 60, 92, 80, 8, ES_LEFT | WS_TABSTOP | shown);
    add(WC_STATIC, SECOND_LABEL, "Upper", 8, 78, 50, 8, SS_TEXT | DT_LEFT | shown);
    add(WC_ENTRYFIELD, SECOND_FIELD, "4", 60, 78, 80, 8, ES_LEFT | WS_TABSTOP | shown);
    add(WC_BUTTON, MANUAL_RADIO, "Manual", 8, 60, 60, 10, BS_RADIOBUTTON | WS_GROUP | WS_TABSTOP | shown);
    add(WC_BUTTON, AUTO_RADIO, "Auto", 80, 60, 60, 10, BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP | shown);
    add(WC_BUTTON, AUTO_CHECK, "Check", 8, 46, 60, 10, BS_AUTOCHECKBOX | WS_GROUP | WS_TABSTOP | shown);
    d.controls.push_back(DialogControlTemplate{WC_SLIDER, SLIDER, "", 8, 28, 120, 12,
                                               SLS_HORIZONTAL | WS_GROUP | WS_TABSTOP | shown, 5});
    add(WC_BUTTON, DID_OK, "~OK", 8, 6, 40, 14, BS_PUSHBUTTON | BS_DEFAULT | WS_GROUP | WS_TABSTOP | shown);
    add(WC_BUTTON, DID_CANCEL, "Cancel", 56, 6, 40, 14, BS_PUSHBUTTON | WS_TABSTOP | shown);
    return d;
}

// What the dialog's procedure heard, and how the dialog ended. While
// refusing, the first field's focus loss waits until the refusal is let go
// and then puts its text back, as a field does with a value it refuses.
struct DialogRun {
    HWND owner = NULLHANDLE;
    std::mutex lock;
    std::condition_variable released;
    bool refusing = false;
    std::vector<std::pair<USHORT, USHORT>> notifications;  // control id, code
    std::string firstField;
    std::atomic<ULONG> result{0};
    std::atomic<bool> done{false};

    void releaseRefusal()
    {
        std::lock_guard<std::mutex> guard(lock);
        refusing = false;
        released.notify_all();
    }
};

DialogRun* running = nullptr;

// The first field's focus loss while refusing: the text goes back once
// the refusal is let go.
void refuseFirstField(HWND dialog)
{
    {
        std::unique_lock<std::mutex> guard(running->lock);
        if (!running->refusing)
            return;
        running->released.wait(guard, [] { return !running->refusing; });
    }
    WinSetDlgItemText(dialog, FIRST_FIELD, "3.5");
}

MRESULT testDialogProc(HWND dialog, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    if (msg == WM_CONTROL) {
        {
            std::lock_guard<std::mutex> guard(running->lock);
            running->notifications.emplace_back(SHORT1FROMMP(mp1), SHORT2FROMMP(mp1));
        }
        if (SHORT1FROMMP(mp1) == FIRST_FIELD && SHORT2FROMMP(mp1) == EN_KILLFOCUS)
            refuseFirstField(dialog);
        return nullptr;
    }
    if (msg == WM_COMMAND && SHORT1FROMMP(mp1) == DID_OK) {
        char text[64] = {};
        WinQueryDlgItemText(dialog, FIRST_FIELD, sizeof text, text);
        std::lock_guard<std::mutex> guard(running->lock);
        running->firstField = text;
    }
    return WinDefDlgProc(dialog, msg, mp1, mp2);
}

void runDialog(void* argument)
{
    auto* run = static_cast<DialogRun*>(argument);
    HAB hab = WinInitialize(0);
    HMQ hmq = WinCreateMsgQueue(hab, 0);
    run->result = WinDlgBox(HWND_DESKTOP, run->owner, testDialogProc, NULLHANDLE, TEST_DIALOG, nullptr);
    WinDestroyMsgQueue(hmq);
    WinTerminate(hab);
    run->done = true;
}

class DialogViewTest : public ViewFixture {
protected:
    // Opens the test dialog from a thread of its own (starting the
    // application first) and waits until the view shows it.
    void openDialog()
    {
        if (runs_.empty()) {
            startApp();
            ResourceTable::instance().addDialog(testDialog());
        }
        DialogRun& added = runs_.emplace_back();
        run = &added;
        run->owner = driver->mainFrame();
        running = run;
        ASSERT_NE(beginThread(runDialog, 65536, run), 0u);
        ASSERT_TRUE(waitUntil([&] {
            HWND frame = driver->activeDialog();
            mirror = frame ? view->dialog(frame) : nullptr;
            return mirror && mirror->isVisible();
        }));
        settle();
    }

    void TearDown() override
    {
        for (DialogRun& open : runs_) {
            open.releaseRefusal();
            if (!open.done && driver->activeDialog())
                InputRouter::pressButton(WinWindowFromID(driver->activeDialog(), DID_CANCEL));
            waitUntil([&] { return open.done.load(); }, 30000);
        }
        ViewFixture::TearDown();
        running = nullptr;
    }

    HWND control(USHORT id) const { return WinWindowFromID(mirror->window(), id); }

    template <typename Widget>
    Widget* widget(USHORT id) const
    {
        return qobject_cast<Widget*>(mirror->controlWidget(control(id)));
    }

    bool heard(USHORT id, USHORT code)
    {
        std::lock_guard<std::mutex> guard(run->lock);
        for (const auto& [control, notification] : run->notifications) {
            if (control == id && notification == code)
                return true;
        }
        return false;
    }

    DialogRun* run = nullptr;
    DialogMirror* mirror = nullptr;

private:
    std::deque<DialogRun> runs_;
};

TEST_F(DialogViewTest, ControlsLieWhereTheModelHasThem)
{
    openDialog();
    ASSERT_NE(mirror, nullptr);
    EXPECT_EQ(mirror->windowTitle(), QStringLiteral("Parameter"));
    const USHORT ids[] = {LABEL, FIRST_FIELD, SECOND_FIELD, MANUAL_RADIO, AUTO_RADIO, AUTO_CHECK, SLIDER, DID_OK};
    for (USHORT id : ids) {
        SCOPED_TRACE(id);
        QWidget* shown = mirror->controlWidget(control(id));
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(QRect(shown->mapToGlobal(QPoint(0, 0)), shown->size()), globalRectOf(control(id)));
    }
    EXPECT_NE(widget<QLineEdit>(FIRST_FIELD), nullptr);
    EXPECT_NE(widget<QRadioButton>(MANUAL_RADIO), nullptr);
    EXPECT_NE(widget<QCheckBox>(AUTO_CHECK), nullptr);
    EXPECT_NE(widget<QSlider>(SLIDER), nullptr);
    EXPECT_EQ(widget<QLabel>(LABEL)->text(), QStringLiteral("Lambda"));
    EXPECT_EQ(widget<QLineEdit>(FIRST_FIELD)->text(), QStringLiteral("3.5"));
    EXPECT_EQ(widget<QPushButton>(DID_OK)->text(), QStringLiteral("&OK"));
    EXPECT_TRUE(widget<QPushButton>(DID_OK)->isDefault());
}

// Text typed into the field is the model's text when OK ends the dialog.
TEST_F(DialogViewTest, TypedTextAndOkReachTheModel)
{
    openDialog();
    QLineEdit* field = widget<QLineEdit>(FIRST_FIELD);
    ASSERT_NE(field, nullptr);
    field->setFocus(Qt::MouseFocusReason);
    field->selectAll();
    QTest::keyClicks(field, "3.75");
    ASSERT_TRUE(waitUntil([&] { return driver->controlText(FIRST_FIELD) == "3.75"; }));
    HWND frame = mirror->window();
    widget<QPushButton>(DID_OK)->click();
    ASSERT_TRUE(waitUntil([&] { return run->done.load(); }));
    EXPECT_EQ(run->result.load(), DID_OK);
    EXPECT_EQ(run->firstField, "3.75");
    EXPECT_TRUE(waitUntil([&] { return view->dialog(frame) == nullptr; }));
}

// A manual radio button tells its owner of the click and stays as it was;
// automatic buttons are checked by the model, and the widgets follow.
TEST_F(DialogViewTest, ButtonsAreCheckedOnlyByTheModel)
{
    struct Case {
        USHORT id;
        bool checkedAfterClick;
    };
    const Case cases[] = {{MANUAL_RADIO, false}, {AUTO_RADIO, true}, {AUTO_CHECK, true}};
    openDialog();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        auto* button = widget<QAbstractButton>(c.id);
        ASSERT_NE(button, nullptr);
        button->click();
        EXPECT_FALSE(button->isChecked()) << "Qt checked the button itself";
        ASSERT_TRUE(waitUntil([&] { return heard(c.id, BN_CLICKED); }));
        settle();
        EXPECT_EQ(driver->checkState(c.id) == 1, c.checkedAfterClick);
        // The widget follows the model when the view gets to it.
        EXPECT_TRUE(waitUntil([&] { return button->isChecked() == c.checkedAfterClick; }));
    }
}

// Clicking into the second field takes the focus from the first, which
// hears of it; Tab goes to the model, which moves the focus on.
TEST_F(DialogViewTest, FocusMovesThroughTheModel)
{
    openDialog();
    QLineEdit* second = widget<QLineEdit>(SECOND_FIELD);
    widget<QLineEdit>(FIRST_FIELD)->setFocus(Qt::MouseFocusReason);
    ASSERT_TRUE(waitUntil([&] { return driver->focusId() == FIRST_FIELD; }));
    second->setFocus(Qt::MouseFocusReason);
    ASSERT_TRUE(waitUntil([&] { return driver->focusId() == SECOND_FIELD; }));
    settle();
    EXPECT_TRUE(heard(FIRST_FIELD, EN_KILLFOCUS));
    QTest::keyClick(mirror, Qt::Key_Tab);
    ASSERT_TRUE(waitUntil([&] { return driver->focusId() == MANUAL_RADIO; }));
    EXPECT_TRUE(waitUntil([&] { return widget<QWidget>(MANUAL_RADIO)->hasFocus(); }));
}

// Tab after a value the field left refuses: the model gives the next
// field the focus at once but selects its text only when the refusal is
// done; the view shows the selection then, so typing replaces the text.
TEST_F(DialogViewTest, TabAfterARefusedValueSelectsTheNextFieldsText)
{
    openDialog();
    QLineEdit* first = widget<QLineEdit>(FIRST_FIELD);
    QLineEdit* second = widget<QLineEdit>(SECOND_FIELD);
    first->setFocus(Qt::MouseFocusReason);
    ASSERT_TRUE(waitUntil([&] { return driver->focusId() == FIRST_FIELD; }));
    first->selectAll();
    QTest::keyClicks(first, "200400");
    ASSERT_TRUE(waitUntil([&] { return driver->controlText(FIRST_FIELD) == "200400"; }));
    {
        std::lock_guard<std::mutex> guard(run->lock);
        run->refusing = true;
    }
    QTest::keyClick(mirror, Qt::Key_Tab);
    ASSERT_TRUE(waitUntil([&] { return second->hasFocus(); }));
    EXPECT_FALSE(second->hasSelectedText()) << "the model has not selected the text yet";
    run->releaseRefusal();
    ASSERT_TRUE(waitUntil([&] { return second->selectedText() == QStringLiteral("4"); }));
    EXPECT_EQ(first->text(), QStringLiteral("3.5"));
    QTest::keyClicks(second, "7");
    EXPECT_TRUE(waitUntil([&] { return driver->controlText(SECOND_FIELD) == "7"; }));
}

// A click on a field's label puts the focus into the field, its whole
// text selected.
TEST_F(DialogViewTest, ClickOnALabelSelectsItsFieldsText)
{
    openDialog();
    QLineEdit* first = widget<QLineEdit>(FIRST_FIELD);
    widget<QLineEdit>(SECOND_FIELD)->setFocus(Qt::MouseFocusReason);
    ASSERT_TRUE(waitUntil([&] { return driver->focusId() == SECOND_FIELD; }));
    QTest::mouseClick(widget<QLabel>(LABEL), Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
    ASSERT_TRUE(waitUntil([&] { return driver->focusId() == FIRST_FIELD; }));
    EXPECT_TRUE(waitUntil([&] { return first->hasFocus() && first->selectedText() == QStringLiteral("3.5"); }));
    QTest::keyClicks(first, "2");
    EXPECT_TRUE(waitUntil([&] { return driver->controlText(FIRST_FIELD) == "2"; }));
}

// A push button that has the focus, the default one too, looks different
// from when it has not, so a keyboard user sees where the focus is.
TEST_F(DialogViewTest, PushButtonsShowTheFocus)
{
    openDialog();
    QPushButton* ok = widget<QPushButton>(DID_OK);
    QPushButton* cancel = widget<QPushButton>(DID_CANCEL);
    ASSERT_TRUE(InputRouter::focusControl(control(DID_OK)));
    ASSERT_TRUE(waitUntil([&] { return ok->hasFocus(); }));
    QImage focused = ok->grab().toImage();
    QImage cancelUnfocused = cancel->grab().toImage();
    ASSERT_TRUE(InputRouter::focusControl(control(DID_CANCEL)));
    ASSERT_TRUE(waitUntil([&] { return cancel->hasFocus(); }));
    EXPECT_NE(ok->grab().toImage(), focused) << "OK looks the same with and without the focus";
    EXPECT_NE(cancel->grab().toImage(), cancelUnfocused) << "Cancel looks the same with and without the focus";
    QTest::keyClick(mirror, Qt::Key_Backtab);
    ASSERT_TRUE(waitUntil([&] { return driver->focusId() == DID_OK && ok->hasFocus(); }));
    EXPECT_EQ(ok->grab().toImage(), focused);
}

TEST_F(DialogViewTest, EscapeAndCloseCancel)
{
    struct Case {
        const char* how;
        std::function<void(DialogMirror*)> act;
    };
    const Case cases[] = {
        {"Esc", [](DialogMirror* dialog) { QTest::keyClick(dialog, Qt::Key_Escape); }},
        {"close", [](DialogMirror* dialog) { dialog->close(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        openDialog();
        ASSERT_NE(mirror, nullptr);
        HWND frame = mirror->window();
        c.act(mirror);
        ASSERT_TRUE(waitUntil([&] { return run->done.load(); }));
        EXPECT_EQ(run->result.load(), DID_CANCEL);
        EXPECT_TRUE(waitUntil([&] { return view->dialog(frame) == nullptr; }));
    }
}

// Once a dialog has closed, its owner's window has the keyboard again,
// with or without a window manager to give it back; in the model the focus
// is where it was in the owner's frame, on the client the frame's
// activation gave it.
TEST_F(DialogViewTest, KeyboardReturnsToTheOwnerWhenTheDialogCloses)
{
    openDialog();
    ASSERT_EQ(QApplication::activeWindow(), mirror);
    HWND frame = mirror->window();
    QTest::keyClick(mirror, Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return run->done.load() && view->dialog(frame) == nullptr; }));
    EXPECT_TRUE(waitUntil([&] {
        return QApplication::activeWindow() == static_cast<QWidget*>(mainWindow()) &&
               QGuiApplication::focusWindow() == mainWindow()->windowHandle();
    }));
    EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), driver->mainClient());
}

// Every control has a name for screen readers and UI automation: its own
// text, or the label beside it, or else the nearest text before it.
TEST_F(DialogViewTest, EveryControlHasAnAccessibleName)
{
    struct Name {
        USHORT id;
        const char* name;
    };
    const Name names[] = {
        {LABEL, "Lambda"},      {FIRST_FIELD, "Lambda"}, {SECOND_LABEL, "Upper"}, {SECOND_FIELD, "Upper"},
        {MANUAL_RADIO, "Manual"}, {AUTO_RADIO, "Auto"},  {AUTO_CHECK, "Check"},   {SLIDER, "Check"},
        {DID_OK, "OK"},         {DID_CANCEL, "Cancel"},
    };
    openDialog();
    for (const Name& n : names) {
        SCOPED_TRACE(n.id);
        ASSERT_NE(widget<QWidget>(n.id), nullptr);
        EXPECT_EQ(widget<QWidget>(n.id)->accessibleName(), QString::fromUtf8(n.name));
    }
}

// In the program's own parameter dialog each field is named by its label.
TEST_F(DialogViewTest, ParameterFieldsAreNamedByTheirLabels)
{
    startApp();
    InputRouter::selectMenuItem(driver->mainFrame(), IDM_LOGISTIC_MAP);
    ASSERT_TRUE(waitUntil([&] {
        HWND frame = driver->activeDialog();
        mirror = frame ? view->dialog(frame) : nullptr;
        return mirror && mirror->isVisible();
    }));
    settle();
    const std::pair<unsigned, const char*> fields[] = {
        {IDC_LM_LAMBDA_MIN, "Lambda (min)"}, {IDC_LM_RESOLUTION_X, "Auflösung (x)"},
        {IDC_LM_TRANSIENT, "Iterationen bis Plotstart"}, {IDC_LM_CLIP_TO, "bis"}};
    for (const auto& [id, label] : fields) {
        SCOPED_TRACE(id);
        QWidget* field = mirror->controlWidget(WinWindowFromID(mirror->window(), id));
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->accessibleName(), QString::fromUtf8(label));
    }
    InputRouter::pressButton(WinWindowFromID(mirror->window(), DID_CANCEL));
    EXPECT_TRUE(waitUntil([&] { return driver->noDialog(); }));
}

TEST_F(DialogViewTest, SliderArmMovesWithTheModel)
{
    openDialog();
    QSlider* slider = widget<QSlider>(SLIDER);
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(slider->maximum(), 4);
    slider->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(slider->value(), 0) << "the arm moved before the model did";
    ASSERT_TRUE(waitUntil([&] { return driver->sliderPosition(SLIDER) == 1; }));
    EXPECT_TRUE(waitUntil([&] { return slider->value() == 1; }));
}

}  // namespace
