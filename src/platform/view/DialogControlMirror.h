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

class MirrorContext;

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

// Whether giving a field the focus also selects its text as the model has.
enum class FocusSelection { AsModel, Keep };

class DialogControlMirror : public QObject {
    Q_OBJECT

public:
    DialogControlMirror(const WindowRecord& control, MirrorContext& context, QWidget* dialog);
    ~DialogControlMirror() override;

    static ControlKind kindOf(const WindowRecord& control);

    HWND window() const { return hwnd_; }
    ControlKind kind() const { return kind_; }
    QWidget* widget() const { return widget_; }

    // Shows the model's state of the control at RECT (dialog coordinates).
    void apply(const WindowRecord& control, const QRect& rect);
    // Gives the widget the keyboard focus, as the model has.
    void takeFocus(const WindowRecord& control, FocusSelection selection);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* create(const WindowRecord& control, QWidget* dialog);
    QWidget* createButton(QWidget* dialog);
    void applyButton(const WindowRecord& control);
    void applyStatic(const WindowRecord& control);
    void showBitmap(ULONG bitmapId);

    HWND hwnd_;
    ControlKind kind_;
    MirrorContext& context_;
    QPointer<QWidget> widget_;
    ULONG bitmapShown_ = 0;
};
