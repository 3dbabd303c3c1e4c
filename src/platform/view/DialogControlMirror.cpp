#include "platform/view/DialogControlMirror.h"

#include <QCheckBox>
#include <QFocusEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>

#include "platform/input/InputRouter.h"
#include "platform/view/BitmapImage.h"
#include "platform/view/MenuMirror.h"
#include "platform/view/MirrorContext.h"
#include "platform/view/ModelCheckable.h"
#include "platform/view/ModelLineEdit.h"
#include "platform/view/ModelPushButton.h"
#include "platform/view/ModelSlider.h"
#include "platform/win/ControlTypes.h"
#include "platform/win/ResourceTable.h"

namespace {

// The kind of button its style names.
ControlKind buttonKind(ULONG style)
{
    switch (style & BS_PRIMARYSTYLES) {
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
        return ControlKind::CheckBox;
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON:
        return ControlKind::RadioButton;
    default:
        return ControlKind::PushButton;
    }
}

// The kind of static control its style names.
ControlKind staticKind(ULONG style)
{
    switch (style & SS_PRIMARYSTYLES) {
    case SS_GROUPBOX:
        return ControlKind::GroupBox;
    case SS_BITMAP:
        return ControlKind::Bitmap;
    case SS_FGNDFRAME:
    case SS_BKGNDFRAME:
        return ControlKind::Frame;
    case SS_FGNDRECT:
    case SS_BKGNDRECT:
        return ControlKind::Rectangle;
    default:
        return ControlKind::Text;
    }
}

// A static text as Qt shows it: mnemonic marks are the model's "~".
QString labelText(const std::string& text, ULONG style)
{
    QString shown = QString::fromStdString(text);
    if (style & DT_MNEMONIC)
        shown.remove(u'~');
    return shown;
}

Qt::Alignment alignmentOf(ULONG style)
{
    Qt::Alignment horizontal = (style & DT_CENTER) ? Qt::AlignHCenter : (style & DT_RIGHT) ? Qt::AlignRight
                                                                                           : Qt::AlignLeft;
    Qt::Alignment vertical = (style & DT_VCENTER) ? Qt::AlignVCenter : (style & DT_BOTTOM) ? Qt::AlignBottom
                                                                                           : Qt::AlignTop;
    return horizontal | vertical;
}

}  // namespace

DialogControlMirror::DialogControlMirror(const WindowRecord& control, MirrorContext& context, QWidget* dialog)
    : hwnd_(control.hwnd), kind_(kindOf(control)), context_(context)
{
    widget_ = create(control, dialog);
    widget_->installEventFilter(this);
}

DialogControlMirror::~DialogControlMirror()
{
    delete widget_.data();
}

// The widget kind for a control's class and style.
ControlKind DialogControlMirror::kindOf(const WindowRecord& control)
{
    if (control.className == WC_BUTTON)
        return buttonKind(control.style);
    if (control.className == WC_ENTRYFIELD)
        return ControlKind::EntryField;
    if (control.className == WC_SLIDER)
        return ControlKind::Slider;
    if (control.className == WC_STATIC)
        return staticKind(control.style);
    return ControlKind::Unknown;
}

QString DialogControlMirror::ownName(const WindowRecord& control)
{
    switch (kindOf(control)) {
    case ControlKind::PushButton:
    case ControlKind::CheckBox:
    case ControlKind::RadioButton:
    case ControlKind::Text:
    case ControlKind::GroupBox:
        return labelText(control.text, control.style | DT_MNEMONIC).trimmed();
    default:
        return QString();
    }
}

void DialogControlMirror::setAccessibleName(const QString& name)
{
    if (widget_->accessibleName() != name)
        widget_->setAccessibleName(name);
}

// The widget for the control's kind, a child of the dialog.
QWidget* DialogControlMirror::create(const WindowRecord& control, QWidget* dialog)
{
    switch (kind_) {
    case ControlKind::PushButton:
    case ControlKind::CheckBox:
    case ControlKind::RadioButton:
        return createButton(dialog);
    case ControlKind::EntryField:
        return new ModelLineEdit(hwnd_, context_, dialog);
    case ControlKind::Slider:
        return new ModelSlider(hwnd_, (control.style & SLS_VERTICAL) ? Qt::Vertical : Qt::Horizontal, context_,
                               dialog);
    case ControlKind::GroupBox:
        return new QGroupBox(dialog);
    case ControlKind::Frame: {
        auto* frame = new QFrame(dialog);
        frame->setFrameShape(QFrame::Box);
        return frame;
    }
    case ControlKind::Rectangle: {
        auto* rectangle = new QFrame(dialog);
        rectangle->setAutoFillBackground(true);
        rectangle->setBackgroundRole(QPalette::WindowText);
        return rectangle;
    }
    default:
        return new QLabel(dialog);
    }
}

// Buttons tell the model of a click; Qt neither checks them nor presses
// them on Enter (the model decides what Enter does).
QWidget* DialogControlMirror::createButton(QWidget* dialog)
{
    QAbstractButton* button = nullptr;
    if (kind_ == ControlKind::CheckBox) {
        button = new ModelCheckable<QCheckBox>(dialog);
    } else if (kind_ == ControlKind::RadioButton) {
        auto* radio = new ModelCheckable<QRadioButton>(dialog);
        radio->setAutoExclusive(false);
        button = radio;
    } else {
        button = new ModelPushButton(dialog);
    }
    HWND hwnd = hwnd_;
    MirrorContext* context = &context_;
    connect(button, &QAbstractButton::clicked, this, [hwnd, context] {
        if (context->routing() && !InputRouter::pressButton(hwnd))
            context->requestResync();
    });
    return button;
}

// Place, enabled and visible state, and what the kind shows.
void DialogControlMirror::apply(const WindowRecord& control, const QRect& rect)
{
    MirrorContext::ApplyScope scope(context_);
    if (kind_ == ControlKind::Bitmap)
        showBitmap(control.control.bitmapId);
    QRect place = kind_ == ControlKind::Bitmap ? pictureRect(rect) : rect;
    if (widget_->geometry() != place)
        widget_->setGeometry(place);
    bool enabled = !(control.style & WS_DISABLED);
    if (widget_->isEnabled() != enabled)
        widget_->setEnabled(enabled);
    switch (kind_) {
    case ControlKind::PushButton:
    case ControlKind::CheckBox:
    case ControlKind::RadioButton:
        applyButton(control);
        break;
    case ControlKind::EntryField: {
        // Setting the limit sets the text again, which moves the cursor to
        // its end: only a new limit is set.
        auto* field = static_cast<ModelLineEdit*>(widget_.data());
        int limit = std::max<int>(control.control.textLimit, 1);
        if (field->maxLength() != limit)
            field->setMaxLength(limit);
        field->applyText(control.text);
        field->noteSelection(control.control.allSelected);
        field->setReadOnly(control.control.readOnly);
        break;
    }
    case ControlKind::Slider:
        static_cast<ModelSlider*>(widget_.data())->apply(control.control);
        break;
    default:
        applyStatic(control);
        break;
    }
    if (widget_->isVisibleTo(widget_->parentWidget()) != control.visible())
        widget_->setVisible(control.visible());
}

// Text and default flag of push buttons, check of the others.
void DialogControlMirror::applyButton(const WindowRecord& control)
{
    auto* button = static_cast<QAbstractButton*>(widget_.data());
    QString text = MenuMirror::displayText(control.text);
    if (button->text() != text)
        button->setText(text);
    if (kind_ == ControlKind::PushButton) {
        static_cast<QPushButton*>(button)->setDefault((control.style & BS_DEFAULT) != 0);
        return;
    }
    button->setCheckable(true);
    bool checked = control.control.checkState != 0;
    if (button->isChecked() != checked)
        button->setChecked(checked);
}

// Text and placement of static texts, titles of group boxes, bitmaps.
void DialogControlMirror::applyStatic(const WindowRecord& control)
{
    if (kind_ == ControlKind::GroupBox) {
        static_cast<QGroupBox*>(widget_.data())->setTitle(labelText(control.text, control.style | DT_MNEMONIC));
        return;
    }
    if (kind_ != ControlKind::Text)
        return;
    auto* label = static_cast<QLabel*>(widget_.data());
    QString text = labelText(control.text, control.style);
    if (label->text() != text)
        label->setText(text);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(alignmentOf(control.style));
    label->setWordWrap((control.style & DT_WORDBREAK) != 0);
}

void DialogControlMirror::showBitmap(ULONG bitmapId)
{
    if (bitmapId == bitmapShown_)
        return;
    bitmapShown_ = bitmapId;
    auto* label = static_cast<QLabel*>(widget_.data());
    std::optional<BitmapResource> bitmap = ResourceTable::instance().bitmap(bitmapId);
    label->setPixmap(bitmap ? QPixmap::fromImage(BitmapImage::fromResource(*bitmap)) : QPixmap());
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
}

// A picture is shown whole and unscaled even where the dialog's font makes
// its control smaller than the picture: centred on the control, from the
// control's top down, kept inside the dialog and clear of its top edge.
QRect DialogControlMirror::pictureRect(const QRect& control) const
{
    QSize picture = static_cast<QLabel*>(widget_.data())->pixmap().size();
    int inside = widget_->parentWidget()->height();
    int margin = widget_->style()->pixelMetric(QStyle::PM_LayoutTopMargin);
    QRect place(QPoint(0, 0), control.size().expandedTo(picture));
    place.moveLeft(control.center().x() - place.width() / 2);
    place.moveTop(std::max(control.top(), margin));
    if (place.bottom() >= inside)
        place.moveBottom(inside - 1);
    return place;
}

// A widget the focus comes to in Qt shows the model's selection as one
// the focus has just come to in the model. The dialog always shows where
// the focus is, as a keyboard user needs, however it came there.
void DialogControlMirror::takeFocus(FocusSelection selection)
{
    MirrorContext::ApplyScope scope(context_);
    widget_->window()->setAttribute(Qt::WA_KeyboardFocusChange);
    if (!widget_->hasFocus()) {
        widget_->setFocus(Qt::OtherFocusReason);
        selection = FocusSelection::AsModel;
    }
    if (kind_ == ControlKind::EntryField)
        static_cast<ModelLineEdit*>(widget_.data())->showSelection(selection);
}

// The user puts the focus on the control with the pointer or a mnemonic;
// the model moves it (and the field being left hears of it). Presses on a
// text go to the model, which gives the focus to the field it labels.
bool DialogControlMirror::eventFilter(QObject* watched, QEvent* event)
{
    if (!context_.routing() || watched != widget_.data())
        return false;
    switch (event->type()) {
    case QEvent::FocusIn: {
        Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if ((reason == Qt::MouseFocusReason || reason == Qt::ShortcutFocusReason) &&
            !InputRouter::focusControl(hwnd_))
            context_.requestResync();
        return false;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
        if (kind_ == ControlKind::Text)
            routeTextPress(*static_cast<QMouseEvent*>(event));
        return false;
    default:
        return false;
    }
}

// Button 1 on a text, in the text's model coordinates.
void DialogControlMirror::routeTextPress(const QMouseEvent& event)
{
    if (event.button() != Qt::LeftButton)
        return;
    QPoint at = event.position().toPoint();
    LONG y = ModelGeometry::pelRow(at.y(), widget_->height());
    if (event.type() == QEvent::MouseButtonPress)
        InputRouter::buttonDown(hwnd_, at.x(), y, ClickKind::Single);
    else
        InputRouter::buttonUp(hwnd_, at.x(), y);
}
