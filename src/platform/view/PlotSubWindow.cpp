#include "platform/view/PlotSubWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include "platform/input/InputRouter.h"
#include "platform/view/InputGate.h"
#include "platform/view/MaximizedTitleStyle.h"
#include "platform/view/MirrorContext.h"
#include "platform/view/ModelScrollBar.h"
#include "platform/view/RulerWidget.h"
#include "platform/view/SurfaceWidget.h"

namespace {

// Title bar buttons as the frame's creation flags ask for.
Qt::WindowFlags flagsFor(ULONG createFlags)
{
    Qt::WindowFlags flags = Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                            Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (createFlags & FCF_MINBUTTON)
        flags |= Qt::WindowMinimizeButtonHint;
    if (createFlags & FCF_MAXBUTTON)
        flags |= Qt::WindowMaximizeButtonHint;
    return flags;
}

// The system menu button: a bar on a raised square, as the platform draws it.
QIcon systemMenuIcon()
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.fillRect(1, 1, 14, 14, QColor(0xC0, 0xC0, 0xC0));
    painter.setPen(Qt::white);
    painter.drawLine(1, 1, 14, 1);
    painter.drawLine(1, 1, 1, 14);
    painter.setPen(QColor(0x60, 0x60, 0x60));
    painter.drawLine(14, 2, 14, 14);
    painter.drawLine(2, 14, 14, 14);
    painter.fillRect(4, 7, 8, 2, QColor(0x30, 0x30, 0x30));
    return QIcon(pixmap);
}

// The commands without "Window list": the model keeps no list of windows
// to show, so the view leaves the item out, with the separator before it.
std::vector<MenuEntry> withoutWindowList(const std::vector<MenuEntry>& commands)
{
    std::vector<MenuEntry> shown;
    for (const MenuEntry& entry : commands) {
        if (entry.id == SC_TASKMANAGER)
            continue;
        bool separator = (entry.style & MIS_SEPARATOR) != 0;
        if (separator && (shown.empty() || (shown.back().style & MIS_SEPARATOR)))
            continue;
        shown.push_back(entry);
    }
    while (!shown.empty() && (shown.back().style & MIS_SEPARATOR))
        shown.pop_back();
    return shown;
}

}  // namespace

// The subwindow's body holds the client and scroll bars, placed by hand
// where the model has them; moves and resizes show a rubber band.
PlotSubWindow::PlotSubWindow(HWND frame, ULONG createFlags, MirrorContext& context)
    : QMdiSubWindow(nullptr, flagsFor(createFlags)), frame_(frame), context_(context), body_(new QWidget),
      horzBar_(new ModelScrollBar(frame, FID_HORZSCROLL, context, body_)),
      vertBar_(new ModelScrollBar(frame, FID_VERTSCROLL, context, body_)),
      bottomRuler_(new RulerWidget(RulerWidget::Edge::Bottom, body_)),
      leftRuler_(new RulerWidget(RulerWidget::Edge::Left, body_)), systemMenu_(new QMenu(this)),
      systemMenuMirror_([frame](USHORT command) { InputRouter::selectSystemMenuItem(frame, command); })
{
    InputGate::mark(this, frame);
    setAttribute(Qt::WA_DeleteOnClose, false);
    setOption(QMdiSubWindow::RubberBandResize, true);
    setOption(QMdiSubWindow::RubberBandMove, true);
    setMinimumSize(1, 1);
    body_->setMinimumSize(0, 0);
    setWidget(body_);
    setWindowIcon(systemMenuIcon());
    setSystemMenu(systemMenu_);
    setStyle(MaximizedTitleStyle::instance());
    horzBar_->hide();
    vertBar_->hide();
    bottomRuler_->hide();
    leftRuler_->hide();
}

ModelScrollBar* PlotSubWindow::scrollBar(ULONG barId) const
{
    return barId == FID_VERTSCROLL ? vertBar_ : horzBar_;
}

// Title, system menu, place, client, scroll bars and visibility.
void PlotSubWindow::apply(const DesktopSnapshot& snapshot)
{
    const WindowRecord* frame = snapshot.find(frame_);
    const WindowRecord* parent = frame ? snapshot.find(frame->parent) : nullptr;
    if (!frame || !parent)
        return;
    MirrorContext::ApplyScope scope(context_);
    QString title = QString::fromStdString(frame->text);
    if (windowTitle() != title)
        setWindowTitle(title);
    applySystemMenu(snapshot);
    measureRulers(snapshot, *frame);
    applyPlacement(*frame, parent->rect.cy);
    applyClient(snapshot, *frame);
    applyScrollBar(snapshot, *frame, FID_HORZSCROLL);
    applyScrollBar(snapshot, *frame, FID_VERTSCROLL);
    applyRulers(*frame);
    bool shown = snapshot.shown(frame_);
    if (isVisible() != shown)
        setVisible(shown);
}

// A maximised frame is shown as a normal subwindow covering the client, so
// that its controls stay where the model has them.
void PlotSubWindow::applyPlacement(const WindowRecord& frame, LONG parentHeight)
{
    parentHeight_ = parentHeight;
    modelRect_ = frame.rect;
    modelMaximized_ = frame.frame.maximized;
    MaximizedTitleStyle::mark(this, modelMaximized_);
    if (frame.frame.minimized) {
        if (!isMinimized())
            showMinimized();
        move(frame.rect.x, parentHeight - frame.rect.y - height());
        return;
    }
    if (isMinimized() || isMaximized())
        showNormal();
    QRect want = ModelGeometry::toQt(frame.rect, parentHeight).adjusted(0, 0, grownWidth(), grownHeight());
    if (geometry() != want)
        setGeometry(want);
}

// Everything moves right by the left ruler's room; what lies below the
// client (the horizontal bar) moves down by the bottom ruler's.
QRect PlotSubWindow::bodyRect(const WindowRecord& control, const WindowRecord& frame) const
{
    QMargins margins = contentsMargins();
    const int down = control.id == FID_HORZSCROLL ? grownHeight() : 0;
    return ModelGeometry::toQt(control.rect, frame.rect.cy)
        .translated(rulerLeft_ - margins.left(), down - margins.top());
}

void PlotSubWindow::measureRulers(const DesktopSnapshot& snapshot, const WindowRecord& frame)
{
    rulers_ = snapshot.rulersShown && !frame.frame.minimized && snapshot.control(frame_, FID_CLIENT)
        ? frame.frame.rulers.get()
        : nullptr;
    rulerLeft_ = rulers_ ? RulerWidget::leftDepth(leftRuler_->fontMetrics(), rulers_->vertical) : 0;
    rulerBottom_ = rulers_ ? RulerWidget::bottomDepth(bottomRuler_->fontMetrics()) : 0;
    // The model keeps the room free beside a maximised frame once it knows
    // it; until then the rulers lie inside the frame.
    const SIZEL room = frame.frame.rulerRoom;
    const bool roomKept = room.cx == rulerLeft_ && room.cy == rulerBottom_;
    rulersInside_ = rulers_ && frame.frame.maximized && !roomKept;
    if (!roomKept && (reportedRoom_.cx != rulerLeft_ || reportedRoom_.cy != rulerBottom_)) {
        reportedRoom_ = SIZEL{rulerLeft_, rulerBottom_};
        InputRouter::reportRulerRoom(frame_, rulerLeft_, rulerBottom_);
    }
    if (roomKept)
        reportedRoom_ = room;
}

// The rulers along the client's left and bottom edges, outside it.
void PlotSubWindow::applyRulers(const WindowRecord& frame)
{
    if (!rulers_ || !client_) {
        bottomRuler_->hide();
        leftRuler_->hide();
        return;
    }
    const QRect client = client_->geometry();
    const QRect bottom(client.left(), client.bottom() + 1, client.width(), rulerBottom_);
    const QRect left(client.left() - rulerLeft_, client.top(), rulerLeft_, client.height());
    if (bottomRuler_->geometry() != bottom)
        bottomRuler_->setGeometry(bottom);
    if (leftRuler_->geometry() != left)
        leftRuler_->setGeometry(left);
    bottomRuler_->apply(rulers_->horizontal, frame.frame.rulerOrigin.x);
    leftRuler_->apply(rulers_->vertical, frame.frame.rulerOrigin.y);
    bottomRuler_->show();
    leftRuler_->show();
}

QPoint PlotSubWindow::framePoint(QPoint at) const
{
    if (!rulers_ || !client_)
        return QPoint(at.x(), static_cast<int>(ModelGeometry::pelRow(at.y(), height())));
    // Everything from the client's left edge rightwards, the title bar's
    // buttons above the client among it, lies the left ruler's room
    // further right than in the frame.
    const QRect client = client_->geometry().translated(contentsMargins().left(), contentsMargins().top());
    const int x = at.x() >= client.left() ? at.x() - grownWidth() : at.x();
    const int y = at.y() > client.bottom() ? at.y() - grownHeight() : at.y();
    return QPoint(x, static_cast<int>(ModelGeometry::pelRow(y, height() - grownHeight())));
}

// The client window's widget, at the client's place in the frame.
void PlotSubWindow::applyClient(const DesktopSnapshot& snapshot, const WindowRecord& frame)
{
    const WindowRecord* client = snapshot.control(frame_, FID_CLIENT);
    if (!client) {
        if (client_)
            client_->hide();
        return;
    }
    if (!client_ || client_->window() != client->hwnd) {
        delete client_;
        client_ = new SurfaceWidget(client->hwnd, body_);
    }
    QRect want = bodyRect(*client, frame);
    // A maximised frame cannot grow: the rulers take the room from the
    // client, which shows the picture's lower left part.
    if (rulersInside_)
        want.adjust(0, 0, -rulerLeft_, -rulerBottom_);
    if (client_->geometry() != want)
        client_->setGeometry(want);
    client_->setSurface(client->surface);
    client_->setVisible(client->visible());
}

// A bar is shown while the model has it among the frame's controls.
void PlotSubWindow::applyScrollBar(const DesktopSnapshot& snapshot, const WindowRecord& frame, ULONG barId)
{
    ModelScrollBar* bar = scrollBar(barId);
    const WindowRecord* record = snapshot.control(frame_, barId);
    if (!record || !record->visible()) {
        bar->hide();
        return;
    }
    QRect want = bodyRect(*record, frame);
    if (bar->geometry() != want)
        bar->setGeometry(want);
    bar->apply(record->scrollBar);
    bar->show();
}

// The system menu is one item whose submenu holds the commands.
void PlotSubWindow::applySystemMenu(const DesktopSnapshot& snapshot)
{
    const WindowRecord* menu = snapshot.control(frame_, FID_SYSMENU);
    if (!menu)
        return;
    const std::vector<MenuEntry>& items = snapshot.menu(menu->hwnd);
    std::vector<MenuEntry> commands = items.empty() ? std::vector<MenuEntry>{} : withoutWindowList(items.front().submenu);
    systemMenuMirror_.apply(*systemMenu_, commands);
}

void PlotSubWindow::closeEvent(QCloseEvent* event)
{
    event->ignore();
    if (context_.routing())
        InputRouter::closeFrame(frame_);
}

// A press on the title bar or border activates the frame in the model.
void PlotSubWindow::mousePressEvent(QMouseEvent* event)
{
    QPoint at = framePoint(event->position().toPoint());
    if (event->button() == Qt::LeftButton && !InputRouter::buttonDown(frame_, at.x(), at.y(), ClickKind::Single))
        context_.requestResync();
    QMdiSubWindow::mousePressEvent(event);
}

// Moves and resizes end with the release of the button (the subwindow
// shows a rubber band while the user drags).
void PlotSubWindow::mouseReleaseEvent(QMouseEvent* event)
{
    QPoint at = framePoint(event->position().toPoint());
    if (event->button() == Qt::LeftButton)
        InputRouter::buttonUp(frame_, at.x(), at.y());
    QMdiSubWindow::mouseReleaseEvent(event);
    if (context_.routing() && !isMinimized())
        routePlacement();
}

// A size change alone keeps the lower-left corner; anything else moves
// the frame too.
void PlotSubWindow::routePlacement()
{
    ModelRect wanted = ModelGeometry::toModel(geometry().adjusted(0, 0, -grownWidth(), -grownHeight()), parentHeight_);
    if (wanted == modelRect_)
        return;
    bool accepted = wanted.x == modelRect_.x && wanted.y == modelRect_.y
                        ? InputRouter::resizeFrame(frame_, wanted.cx, wanted.cy)
                        : InputRouter::placeFrame(frame_, wanted.x, wanted.y, wanted.cx, wanted.cy);
    if (!accepted)
        context_.requestResync();
}

// Activation changes the window state too; only a change of minimised or
// maximised goes to the model.
void PlotSubWindow::changeEvent(QEvent* event)
{
    QMdiSubWindow::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange || !context_.routing())
        return;
    const Qt::WindowStates sizing = Qt::WindowMinimized | Qt::WindowMaximized;
    auto* change = static_cast<QWindowStateChangeEvent*>(event);
    if ((change->oldState() & sizing) != (windowState() & sizing))
        routeWindowState();
}

// Each notch of the wheel is the desktop's number of lines for it. A turn
// toward the user shows what lies below (the model's lower rows, a
// smaller position of its vertical bar), with Shift what lies to the
// right; a turn away the other way. Without the bar it needs the
// subwindow leaves the wheel alone.
void PlotSubWindow::wheelEvent(QWheelEvent* event)
{
    constexpr int NOTCH = 120;
    QPoint turn = event->angleDelta();
    bool sideways = (event->modifiers() & Qt::ShiftModifier) || (turn.y() == 0 && turn.x() != 0);
    ModelScrollBar* bar = sideways ? horzBar_ : vertBar_;
    if (!bar->isVisible()) {
        event->ignore();
        return;
    }
    wheelRest_ += turn.y() != 0 ? turn.y() : turn.x();
    int notches = wheelRest_ / NOTCH;
    wheelRest_ -= notches * NOTCH;
    int lines = notches * QApplication::wheelScrollLines();
    bar->scrollRows(sideways ? -lines : lines);
    event->accept();
}

// Qt has already changed the state; the model is asked for it and the
// subwindow goes back to the model's state until the model answers.
void PlotSubWindow::routeWindowState()
{
    ULONG flag = SWP_RESTORE;
    if (isMinimized())
        flag = SWP_MINIMIZE;
    else if (isMaximized())
        flag = modelMaximized_ ? SWP_RESTORE : SWP_MAXIMIZE;
    InputRouter::minMaxFrame(frame_, flag);
    context_.requestResync();
}
