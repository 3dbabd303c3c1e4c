#include "platform/view/MessageBoxMirror.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>

#include "platform/input/InputRouter.h"
#include "platform/win/MessageBoxWindow.h"

namespace {

// The icon the box style asks for.
QMessageBox::Icon iconOf(ULONG style)
{
    switch (style & 0x00F0) {
    case MB_ICONHAND:
        return QMessageBox::Critical;
    case MB_ICONQUESTION:
        return QMessageBox::Question;
    case MB_ICONEXCLAMATION:
        return QMessageBox::Warning;
    case MB_ICONASTERISK:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

// Qt's role for a button, which decides where Qt lays it out.
QMessageBox::ButtonRole roleOf(ULONG id)
{
    switch (id) {
    case MBID_OK:
    case MBID_ENTER:
        return QMessageBox::AcceptRole;
    case MBID_YES:
        return QMessageBox::YesRole;
    case MBID_NO:
        return QMessageBox::NoRole;
    case MBID_CANCEL:
    case MBID_ABORT:
        return QMessageBox::RejectRole;
    default:
        return QMessageBox::ActionRole;
    }
}

// The button Esc presses, as the model's box has it: Cancel, or the only
// button; 0 when Esc does nothing.
ULONG escapeOf(const std::vector<ULONG>& ids)
{
    for (ULONG id : ids) {
        if (id == MBID_CANCEL)
            return id;
    }
    return ids.size() == 1 ? ids.front() : 0;
}

}  // namespace

// The box is opened at once and shows plain text.
MessageBoxMirror::MessageBoxMirror(const MessageBoxRecord& record, QWidget* parent, BoxModality modality)
    : hwnd_(record.hwnd), modality_(modality), box_(new QMessageBox(parent))
{
    box_->setTextFormat(Qt::PlainText);
    box_->setText(QString::fromStdString(record.text));
    box_->setWindowTitle(QString::fromStdString(record.caption));
    box_->setIcon(iconOf(record.style));
    addButtons(record.style);
    box_->installEventFilter(this);
    connect(box_, &QMessageBox::buttonClicked, this, &MessageBoxMirror::answer);
    open();
}

MessageBoxMirror::~MessageBoxMirror()
{
    if (box_) {
        box_->removeEventFilter(this);
        box_->hide();
        box_->deleteLater();
    }
}

// The style's buttons, the first the default one; Esc presses Cancel or
// the only button, as in the model.
void MessageBoxMirror::addButtons(ULONG style)
{
    std::vector<ULONG> ids = MessageBoxWindow::buttons(style);
    ULONG escape = escapeOf(ids);
    for (ULONG id : ids) {
        QPushButton* button = box_->addButton(QString::fromLatin1(MessageBoxWindow::buttonText(id)), roleOf(id));
        buttons_[button] = id;
        if (id == ids.front())
            box_->setDefaultButton(button);
        if (id == escape)
            box_->setEscapeButton(button);
    }
    hasEscape_ = escape != 0;
}

void MessageBoxMirror::open()
{
    if (modality_ == BoxModality::Owner) {
        box_->open();
        return;
    }
    box_->setWindowModality(Qt::NonModal);
    box_->show();
}

ULONG MessageBoxMirror::buttonId(const QAbstractButton* button) const
{
    auto it = buttons_.find(button);
    return it == buttons_.end() ? 0 : it->second;
}

// The box hides itself after a click; should the model refuse the answer
// the box is shown again.
void MessageBoxMirror::answer(QAbstractButton* button)
{
    ULONG id = buttonId(button);
    if (id && !InputRouter::answerMessageBox(hwnd_, id))
        QMetaObject::invokeMethod(this, &MessageBoxMirror::open, Qt::QueuedConnection);
}

// Without an escape button in the model, Esc and the window's close do nothing.
bool MessageBoxMirror::eventFilter(QObject* watched, QEvent* event)
{
    bool escape = event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape;
    bool close = event->type() == QEvent::Close;
    if ((!escape && !close) || hasEscape_ || watched != box_.data())
        return false;
    event->ignore();
    return true;
}
