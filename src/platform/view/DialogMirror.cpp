#include "platform/view/DialogMirror.h"

#include <QCloseEvent>
#include <QKeyEvent>

#include "platform/input/InputRouter.h"
#include "platform/view/DialogControlMirror.h"
#include "platform/view/InputGate.h"
#include "platform/view/KeyTranslator.h"
#include "platform/view/MirrorContext.h"
#include "platform/win/ControlTypes.h"

namespace {

// Names for controls in template order from their own texts: a control
// without one (an entry field, a slider, a frame, a picture) is named by
// the nearest text before it (the label beside an entry field), or else
// the nearest after it, or else by the dialog's title.
std::vector<QString> accessibleNames(const std::vector<QString>& own, const QString& title)
{
    std::vector<QString> names(own.size());
    QString before;
    for (std::size_t i = 0; i < own.size(); ++i) {
        if (!own[i].isEmpty())
            before = own[i];
        names[i] = before;
    }
    QString after = title;
    for (std::size_t i = own.size(); i-- > 0;) {
        if (!own[i].isEmpty())
            after = own[i];
        if (names[i].isEmpty())
            names[i] = after;
    }
    return names;
}

}  // namespace

DialogMirror::DialogMirror(HWND dialog, MirrorContext& context, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint),
      hwnd_(dialog),
      context_(context)
{
    InputGate::mark(this, dialog);
    setModal(false);
    setSizeGripEnabled(false);
}

DialogMirror::~DialogMirror() = default;

QWidget* DialogMirror::controlWidget(HWND control) const
{
    auto it = controls_.find(control);
    return it == controls_.end() ? nullptr : it->second->widget();
}

// Title, place, controls and focus; a new dialog is shown and activated.
void DialogMirror::apply(const DesktopSnapshot& snapshot)
{
    const WindowRecord* frame = snapshot.find(hwnd_);
    if (!frame)
        return;
    MirrorContext::ApplyScope scope(context_);
    QString title = QString::fromStdString(frame->text);
    if (windowTitle() != title)
        setWindowTitle(title);
    applyPlacement(snapshot, *frame);
    applyControls(snapshot, *frame);
    if (!isVisible()) {
        show();
        raise();
        activateWindow();
    }
    applyFocus(snapshot);
}

// The Qt dialog covers the inside of the model's frame (without its border
// and title bar, which the window manager draws around it).
void DialogMirror::applyPlacement(const DesktopSnapshot& snapshot, const WindowRecord& frame)
{
    desktopCy_ = snapshot.desktopCy;
    parentOrigin_ = snapshot.desktopOrigin(frame.parent);
    modelRect_ = frame.rect;
    inner_ = frame.inner;
    POINTL origin = snapshot.desktopOrigin(hwnd_);
    QRect screen = context_.screen();
    QRect want(screen.x() + origin.x + inner_.xLeft, screen.y() + desktopCy_ - (origin.y + inner_.yTop),
               inner_.xRight - inner_.xLeft, inner_.yTop - inner_.yBottom);
    if (geometry() != want) {
        setFixedSize(want.size());
        setGeometry(want);
        echo_.placed();
    }
}

// Every control of the frame (not its frame controls) gets a widget at
// the control's place inside the frame's border and title bar, and a name.
void DialogMirror::applyControls(const DesktopSnapshot& snapshot, const WindowRecord& frame)
{
    std::map<HWND, std::unique_ptr<DialogControlMirror>> kept;
    std::vector<DialogControlMirror*> order;
    std::vector<QString> ownNames;
    for (HWND child : frame.children) {
        const WindowRecord* control = snapshot.find(child);
        if (!control || DialogControlMirror::kindOf(*control) == ControlKind::Unknown)
            continue;
        std::unique_ptr<DialogControlMirror>& mirror = kept[child];
        auto it = controls_.find(child);
        if (it != controls_.end())
            mirror = std::move(it->second);
        else
            mirror = std::make_unique<DialogControlMirror>(*control, context_, this);
        QRect rect = ModelGeometry::toQt(control->rect, frame.rect.cy)
                         .translated(-inner_.xLeft, -(frame.rect.cy - inner_.yTop));
        mirror->apply(*control, rect);
        order.push_back(mirror.get());
        ownNames.push_back(DialogControlMirror::ownName(*control));
    }
    std::vector<QString> names = accessibleNames(ownNames, QString::fromStdString(frame.text));
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i]->setAccessibleName(names[i]);
    controls_ = std::move(kept);
}

// The focus follows the model's; a field's text is selected as the model
// has it when the focus has just come to it or the model selected it since
// (the model moves the focus before it selects the text of a field entered
// by Tab, and the field left may take its time over its new value).
void DialogMirror::applyFocus(const DesktopSnapshot& snapshot)
{
    bool moved = snapshot.focus != focusShown_;
    focusShown_ = snapshot.focus;
    auto it = controls_.find(snapshot.focus);
    if (it != controls_.end())
        it->second->takeFocus(moved ? FocusSelection::AsModel : FocusSelection::Keep);
}

void DialogMirror::reject()
{
    // The model ends its dialogs; Qt's own ways of rejecting are routed.
}

void DialogMirror::closeEvent(QCloseEvent* event)
{
    event->ignore();
    if (context_.routing() && !InputRouter::closeFrame(hwnd_))
        context_.requestResync();
}

void DialogMirror::keyPressEvent(QKeyEvent* event)
{
    std::optional<KeyStroke> stroke = KeyTranslator::translate(*event);
    if (!stroke) {
        event->ignore();
        return;
    }
    InputRouter::key(stroke->virtualKey, stroke->character);
}

// Tab and Shift+Tab go to the model, which moves the focus.
bool DialogMirror::focusNextPrevChild(bool next)
{
    if (context_.routing())
        InputRouter::key(next ? VK_TAB : VK_BACKTAB, next ? '\t' : '\0');
    return true;
}

void DialogMirror::moveEvent(QMoveEvent* event)
{
    QDialog::moveEvent(event);
    if (context_.routing() && isVisible() && !echo_.pending())
        routeMove();
}

// The model's frame position for where the window manager or the user has
// put the dialog.
void DialogMirror::routeMove()
{
    QRect screen = context_.screen();
    QPoint inside = geometry().topLeft();
    LONG frameX = inside.x() - screen.x() - inner_.xLeft;
    LONG frameTop = desktopCy_ - (inside.y() - screen.y()) + (modelRect_.cy - inner_.yTop);
    LONG x = frameX - parentOrigin_.x;
    LONG y = frameTop - modelRect_.cy - parentOrigin_.y;
    if (x == modelRect_.x && y == modelRect_.y)
        return;
    if (!InputRouter::moveFrame(hwnd_, x, y))
        context_.requestResync();
}
