// The program's own dialogs as the user sees them in the view's font:
// every text, button label and value each dialog opens with fits its
// widget, no control lies under the title bar, and a value too long for
// its field shows its start.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <set>
#include <string>

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>

#include "ViewFixture.h"
#include "calc/autocorrelation/AutocorrelationParams.h"
#include "calc/bifurcation/LogisticMapParams.h"
#include "calc/construction/DelayDialog.h"
#include "calc/construction/GraphicConstructionParams.h"
#include "calc/construction/IterateDialog.h"
#include "calc/construction/StartValueDialog.h"
#include "calc/density/InvariantDensityParams.h"
#include "calc/liapunov/LiapunovParams.h"
#include "calc/mandelbrot/MandelbrotParams.h"
#include "calc/spectrum/PowerSpectrumParams.h"
#include "platform/dos/DosApi.h"
#include "platform/input/InputRouter.h"
#include "platform/view/DialogMirror.h"
#include "platform/win/DialogApi.h"
#include "platform/win/ResourceTable.h"
#include "platform/win/WinApi.h"
#include "plot/FunctionChooser.h"
#include "resources/dlg.h"
#include "shell/WindowLaunchers.h"

namespace {

// Opens one of the program's dialogs as the program does, owned by OWNER,
// and returns when it has been dismissed.
using DialogOpener = std::function<void(HWND owner)>;

// A parameter record with its defaults, shown in its dialog.
template <typename Record>
DialogOpener recordDialog(LONG (*edit)(Record&))
{
    return [edit](HWND owner) {
        Record record;
        record.dialogOwner = owner;
        edit(record);
    };
}

struct OpenedDialog {
    DialogOpener open;
    HWND owner = NULLHANDLE;
    std::atomic<bool> done{false};
};

void runOpener(void* argument)
{
    auto* opened = static_cast<OpenedDialog*>(argument);
    HAB hab = WinInitialize(0);
    HMQ hmq = WinCreateMsgQueue(hab, 0);
    opened->open(opened->owner);
    WinDestroyMsgQueue(hmq);
    WinTerminate(hab);
    opened->done = true;
}

QString describe(const QString& kind, const QString& text, int need, int room)
{
    return QStringLiteral("%1 \"%2\" needs %3 pels, has %4").arg(kind, text).arg(need).arg(room);
}

// The room the style gives a button's label beside what the label takes.
QString buttonMisfit(const QAbstractButton& button)
{
    QStyleOptionButton option;
    option.initFrom(&button);
    option.text = button.text();
    QStyle::SubElement contents = QStyle::SE_PushButtonContents;
    if (qobject_cast<const QCheckBox*>(&button))
        contents = QStyle::SE_CheckBoxContents;
    else if (qobject_cast<const QRadioButton*>(&button))
        contents = QStyle::SE_RadioButtonContents;
    QRect room = button.style()->subElementRect(contents, &option, &button);
    QSize need = button.fontMetrics().size(Qt::TextShowMnemonic, button.text());
    if (need.width() > room.width())
        return describe(QStringLiteral("button"), button.text(), need.width(), room.width());
    if (need.height() > room.height())
        return describe(QStringLiteral("button height"), button.text(), need.height(), room.height());
    return QString();
}

// A field's text room is its contents inside the frame, less the text
// margins and the line edit's own two pels on either side.
QString fieldMisfit(const QLineEdit& field)
{
    QStyleOptionFrame option;
    option.initFrom(&field);
    option.rect = field.rect();
    option.lineWidth = field.hasFrame() ? field.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &field) : 0;
    QRect room = field.style()->subElementRect(QStyle::SE_LineEditContents, &option, &field);
    room = room.marginsRemoved(field.textMargins()).adjusted(2, 0, -2, 0);
    int need = field.fontMetrics().horizontalAdvance(field.text());
    if (need > room.width())
        return describe(QStringLiteral("field"), field.text(), need, room.width());
    if (field.fontMetrics().height() > room.height())
        return describe(QStringLiteral("field height"), field.text(), field.fontMetrics().height(), room.height());
    return QString();
}

QString labelMisfit(const QLabel& label)
{
    if (label.text().isEmpty())
        return QString();
    QSize need = label.fontMetrics().size(0, label.text());
    QRect room = label.contentsRect();
    if (need.width() > room.width())
        return describe(QStringLiteral("text"), label.text(), need.width(), room.width());
    if (need.height() > room.height())
        return describe(QStringLiteral("text height"), label.text(), need.height(), room.height());
    return QString();
}

// What of a control's text does not fit its widget; empty when all does.
QString misfit(QWidget* widget)
{
    if (auto* button = qobject_cast<QAbstractButton*>(widget))
        return buttonMisfit(*button);
    if (auto* field = qobject_cast<QLineEdit*>(widget))
        return fieldMisfit(*field);
    if (auto* label = qobject_cast<QLabel*>(widget); label && label->pixmap().isNull())
        return labelMisfit(*label);
    return QString();
}

class DialogLayoutViewTest : public ViewFixture {
protected:
    void TearDown() override
    {
        closeDialog();
        ViewFixture::TearDown();
    }

    // Starts the opener in a thread of its own and waits until the view
    // shows its dialog.
    DialogMirror* openDialog(DialogOpener open)
    {
        opened_ = std::make_unique<OpenedDialog>();
        opened_->open = std::move(open);
        opened_->owner = driver->mainFrame();
        if (beginThread(runOpener, 65536, opened_.get()) == 0)
            return nullptr;
        DialogMirror* mirror = nullptr;
        bool shown = waitUntil([&] {
            HWND frame = driver->activeDialog();
            mirror = frame ? view->dialog(frame) : nullptr;
            return mirror && mirror->isVisible();
        });
        settle();
        return shown ? mirror : nullptr;
    }

    // Cancels the open dialog (OK where it has no Cancel) and waits for
    // its thread to end.
    void closeDialog()
    {
        if (!opened_)
            return;
        if (HWND dialog = driver->activeDialog()) {
            HWND cancel = WinWindowFromID(dialog, DID_CANCEL);
            InputRouter::pressButton(cancel ? cancel : WinWindowFromID(dialog, DID_OK));
        }
        EXPECT_TRUE(waitUntil([&] { return opened_->done.load(); }));
        EXPECT_TRUE(waitUntil([&] { return driver->noDialog(); }));
        settle();
        opened_.reset();
    }

private:
    std::unique_ptr<OpenedDialog> opened_;
};

// Each dialog template of the program, opened with the values it shows
// first (the Mandelbrot dialog also as a zoom opens it, all four bounds
// negative); the start value, delay and iterate as the construction may
// pass them.
TEST_F(DialogLayoutViewTest, EveryTextFitsItsControl)
{
    struct Case {
        ULONG id;
        DialogOpener open;
    };
    const Case cases[] = {
        {IDD_PRODUCT_INFO, [](HWND) { WindowLaunchers::showProductInformation(); }},
        {IDD_FUNCTION_CHOOSER,
         [](HWND owner) {
             LONG index = 0;
             FunctionChooser::chooseFunction(index, owner);
         }},
        {IDD_LOGISTIC_MAP, recordDialog(editLogisticMapParams)},
        {IDD_LIAPUNOV, recordDialog(editLiapunovParams)},
        {IDD_POWER_SPECTRUM, recordDialog(editPowerSpectrumParams)},
        {IDD_AUTOCORRELATION, recordDialog(editAutocorrelationParams)},
        {IDD_INVARIANT_DENSITY, recordDialog(editInvariantDensityParams)},
        {IDD_MANDELBROT, recordDialog(editMandelbrotParams)},
        {IDD_MANDELBROT,
         [](HWND owner) {
             MandelbrotParams zoomed{-1.9921875L, -1.2578125L, -1.0078125L, -0.3359375L};
             zoomed.dialogOwner = owner;
             editMandelbrotParams(zoomed);
         }},
        {IDD_GRAPHIC_CONSTRUCTION, recordDialog(editGraphicConstructionParams)},
        {IDD_DELAY,
         [](HWND owner) {
             const DelaySetter ignore = [](std::int32_t, std::int32_t) {};
             editDelay(ignore, DELAY_TIME, 2490, owner);
         }},
        {IDD_START_VALUE,
         [](HWND owner) {
             long double x0 = 199.0L / 200.0L;
             editStartValue(x0, owner);
         }},
        {IDD_ITERATE,
         [](HWND owner) {
             std::int32_t n = 99999;
             editIterate(n, owner);
         }},
    };
    startApp();
    std::set<ULONG> covered;
    for (const Case& c : cases)
        covered.insert(c.id);
    std::vector<ULONG> all = ResourceTable::instance().dialogIds();
    EXPECT_EQ(covered, std::set<ULONG>(all.begin(), all.end())) << "a dialog template has no case";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        DialogMirror* mirror = openDialog(c.open);
        ASSERT_NE(mirror, nullptr);
        QRect inside = mirror->rect();
        std::optional<DialogTemplate> shown = ResourceTable::instance().dialog(c.id);
        ASSERT_TRUE(shown);
        for (const DialogControlTemplate& item : shown->controls) {
            SCOPED_TRACE(item.id);
            QWidget* widget = mirror->controlWidget(WinWindowFromID(mirror->window(), item.id));
            if (!widget) {
                ADD_FAILURE() << "no widget";
                continue;
            }
            EXPECT_EQ(misfit(widget).toStdString(), "");
            EXPECT_TRUE(inside.contains(widget->geometry()))
                << "control at " << widget->geometry().y() << " outside the client area of height " << inside.height();
        }
        closeDialog();
    }
}

constexpr ULONG NARROW_DIALOG = 4712;
constexpr USHORT FIRST_FIELD = 10;
constexpr USHORT SECOND_FIELD = 11;

// Two fields far narrower than a coordinate with 15 decimals, and OK.
DialogTemplate narrowDialog()
{
    DialogTemplate d;
    d.id = NARROW_DIALOG;
    d.title = "Narrow";
    d.cx = 120;
    d.cy = 70;
    d.frameFlags = FCF_TITLEBAR | FCF_SYSMENU | FCF_DLGBORDER;
    const ULONG field = ES_LEFT | ES_MARGIN | WS_TABSTOP | WS_VISIBLE;
    d.controls = {
        {WC_ENTRYFIELD, FIRST_FIELD, "", 8, 34, 40, 12, field, 0},
        {WC_ENTRYFIELD, SECOND_FIELD, "", 8, 18, 40, 12, field, 0},
        {WC_BUTTON, DID_OK, "OK", 60, 4, 40, 14, BS_PUSHBUTTON | BS_DEFAULT | WS_TABSTOP | WS_VISIBLE, 0},
    };
    return d;
}

// A value wider than its field shows its first digits while the field
// has not the focus: set while the focus is elsewhere, or left behind
// when the focus moves on.
TEST_F(DialogLayoutViewTest, ALongValueShowsItsStartWithoutTheFocus)
{
    startApp();
    ResourceTable::instance().addDialog(narrowDialog());
    DialogMirror* mirror = openDialog(
        [](HWND owner) { WinDlgBox(HWND_DESKTOP, owner, WinDefDlgProc, NULLHANDLE, NARROW_DIALOG, nullptr); });
    ASSERT_NE(mirror, nullptr);
    HWND dialog = mirror->window();
    auto field = [&](USHORT id) {
        return qobject_cast<QLineEdit*>(mirror->controlWidget(WinWindowFromID(dialog, id)));
    };
    ASSERT_TRUE(waitUntil([&] { return field(FIRST_FIELD) && field(FIRST_FIELD)->hasFocus(); }));
    const QString longText = QStringLiteral("-2.50000000000000000000000000");
    for (USHORT id : {SECOND_FIELD, FIRST_FIELD}) {
        SCOPED_TRACE(id);
        ASSERT_TRUE(WinSetDlgItemText(dialog, id, longText.toUtf8().constData()));
        ASSERT_TRUE(waitUntil([&] { return field(id)->text() == longText; }));
        ASSERT_NE(misfit(field(id)).toStdString(), "") << "the text fits: nothing to show";
    }
    EXPECT_EQ(field(SECOND_FIELD)->cursorPosition(), 0) << "set while the focus was elsewhere";
    ASSERT_TRUE(InputRouter::focusControl(WinWindowFromID(dialog, DID_OK)));
    ASSERT_TRUE(waitUntil([&] { return !field(FIRST_FIELD)->hasFocus(); }));
    settle();
    EXPECT_EQ(field(FIRST_FIELD)->cursorPosition(), 0) << "left behind by the focus";
}

} // namespace
