// One control of a dialog as a Qt widget: push buttons, check boxes and
// radio buttons (whose checks are the model's), entry fields, sliders,
// static texts, group boxes, frames, rectangles and bitmaps. The widget
// shows the control's state in the model; clicks, typing, slider moves and
// focus changes by the user go to the input router.
#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

#include "platform/view/DesktopSnapshot.h"
#include "platform/view/ModelLineEdit.h"

class MirrorContext;
class QMouseEvent;

enum class ControlKind {
    PushButton,
    CheckBox,
    RadioButton,
    EntryField,
    Slider,
    Text,
    GroupBox,
    Frame,
    Rectangle,
    Bitmap,
    Unknown,
};

class DialogControlMirror : public QObject {
    Q_OBJECT

public:
    DialogControlMirror(const WindowRecord& control, MirrorContext& context, QWidget* dialog);
    ~DialogControlMirror() override;

    static ControlKind kindOf(const WindowRecord& control);
    // The name a control's own text gives it (buttons, texts and group
    // boxes, without the mnemonic mark); empty for the others.
    static QString ownName(const WindowRecord& control);

    HWND window() const { return hwnd_; }
    ControlKind kind() const { return kind_; }
    QWidget* widget() const { return widget_; }

    // Shows the model's state of the control at RECT (dialog coordinates).
    void apply(const WindowRecord& control, const QRect& rect);
    // The name screen readers and UI automation know the control by.
    void setAccessibleName(const QString& name);
    // Gives the widget the keyboard focus, as the model has; a field's
    // text is selected as the model has it (see ModelLineEdit).
    void takeFocus(FocusSelection selection);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* create(const WindowRecord& control, QWidget* dialog);
    QWidget* createButton(QWidget* dialog);
    void applyButton(const WindowRecord& control);
    void applyStatic(const WindowRecord& control);
    void showBitmap(ULONG bitmapId);
    QRect pictureRect(const QRect& control) const;
    void routeTextPress(const QMouseEvent& event);

    HWND hwnd_;
    ControlKind kind_;
    MirrorContext& context_;
    QPointer<QWidget> widget_;
    ULONG bitmapShown_ = 0;
};
