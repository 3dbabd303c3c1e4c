/*
 * Keeps a Qt main window and a model frame in step, in both directions. apply() copies the
 * snapshot into the widgets and stores the model's rectangle, insets and window state; the Qt
 * event handlers later use these to turn the user's changes into model coordinates and to drop
 * changes the model already has. What remains goes to InputRouter, and a refused placement or
 * state change asks for a resync. Model coordinates grow upwards and Qt's downwards, so vertical
 * positions are flipped by the desktop height.
 */
#include "platform/view/MainFrameWindow.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenuBar>

#include "platform/input/InputRouter.h"
#include "platform/view/InputGate.h"
#include "platform/view/KeyTranslator.h"
#include "platform/view/MainClientArea.h"
#include "platform/view/MirrorContext.h"
#include "platform/view/StatusBarMirror.h"

MainFrameWindow::MainFrameWindow(HWND frame, MirrorContext& context)
    : frame_(frame),
      context_(context),
      area_(new MainClientArea(this)),
      status_(new StatusBarMirror(this)),
      menuMirror_([frame](USHORT id) { InputRouter::selectMenuItem(frame, id); })
{
    InputGate::mark(this, frame);
    setCentralWidget(area_);
    setStatusBar(status_);
}

// Title, menu bar, client surface, status bar, place and visibility.
void MainFrameWindow::apply(const DesktopSnapshot& snapshot)
{
    const WindowRecord* frame = snapshot.find(frame_);
    const WindowRecord* client = snapshot.control(frame_, FID_CLIENT);
    if (!frame || !client)
        return;
    MirrorContext::ApplyScope scope(context_);
    QString title = QString::fromStdString(frame->text);
    if (windowTitle() != title)
        setWindowTitle(title);
    const WindowRecord* menu = snapshot.control(frame_, FID_MENU);
    // Must be set before applyPlacement(), which makes the window this much taller than the client
    // and starts it this much higher.
    menuHeight_ = menu ? menu->rect.cy : 0;
    if (menu) {
        InputGate::mark(menuBar(), menu->hwnd);
        menuMirror_.apply(*menuBar(), snapshot.menu(menu->hwnd));
    }
    menuBar()->setVisible(menu != nullptr);
    if (menuBar()->height() != menuHeight_)
        menuBar()->setFixedHeight(menuHeight_);
    area_->setWindow(client->hwnd);
    area_->setModelHeight(client->rect.cy);
    area_->setSurface(client->surface);
    status_->apply(frame->frame, snapshot.mainProgress);
    applyPlacement(snapshot, *frame, *client);
    // Visibility comes after placement, so a normal window first appears where the model has it.
    bool shown = snapshot.shown(frame_);
    if (isVisible() != shown)
        setVisible(shown);
}

// The window is placed by its client: the client's pels lie where the model
// has them on the desktop, and the menu bar sits just above.
void MainFrameWindow::applyPlacement(const DesktopSnapshot& snapshot, const WindowRecord& frame,
                                     const WindowRecord& client)
{
    desktopCy_ = snapshot.desktopCy;
    modelRect_ = frame.rect;
    modelMinimized_ = frame.frame.minimized;
    modelMaximized_ = frame.frame.maximized;
    // The model's y counts from the bottom, so client.rect.y is the bottom margin and the top one
    // is what remains: a frame 100 high with a client at y 5, 70 high, has 25 above it.
    clientInset_ = QMargins(client.rect.x, frame.rect.cy - client.rect.y - client.rect.cy,
                            frame.rect.cx - client.rect.x - client.rect.cx, client.rect.y);
    // The model's flags are stored before the state changes, so routeWindowState() finds them
    // equal and sends nothing back.
    if (modelMinimized_) {
        if (!isMinimized())
            showMinimized();
        return;
    }
    if (modelMaximized_) {
        if (!isMaximized())
            showMaximized();
        return;
    }
    if (isMinimized() || isMaximized())
        showNormal();
    POINTL origin = snapshot.desktopOrigin(client.hwnd);
    QRect screen = context_.screen();
    // With a desktop 1000 high, a screen at 0, a client at y 200 and 300 high, a menu of 20 and a
    // status bar of 25, the window's top is 1000 - 500 - 20 = 480 and its height 345.
    // routePlacement() must stay the exact inverse.
    QRect want(screen.x() + origin.x, screen.y() + desktopCy_ - (origin.y + client.rect.cy) - menuHeight_,
               client.rect.cx, client.rect.cy + menuHeight_ + status_->height());
    if (geometry() != want) {
        setGeometry(want);
        echo_.placed();
    }
}

void MainFrameWindow::closeEvent(QCloseEvent* event)
{
    event->ignore();
    if (context_.routing())
        InputRouter::closeFrame(frame_);
}

bool MainFrameWindow::userPlacement() const
{
    // A minimised or maximised geometry must not reach the model as an ordinary frame rectangle;
    // those states go through routeWindowState().
    return context_.routing() && isVisible() && !isMinimized() && !isMaximized() && !echo_.pending();
}

void MainFrameWindow::moveEvent(QMoveEvent* event)
{
    QMainWindow::moveEvent(event);
    if (userPlacement())
        routePlacement();
}

void MainFrameWindow::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    if (userPlacement())
        routePlacement();
}

// Turns the window's place on the screen back into the model's frame
// rectangle: the client below the menu bar, the model's frame around it.
void MainFrameWindow::routePlacement()
{
    QRect inner = geometry();
    QRect screen = context_.screen();
    LONG clientCx = inner.width();
    LONG clientCy = inner.height() - menuHeight_ - status_->height();
    LONG clientX = inner.x() - screen.x();
    // Inverse of applyPlacement(): top 480, menu 20 and client height 300 on a desktop 1000 high
    // give 1000 - 800 = 200, the client's bottom edge in the model.
    LONG clientY = desktopCy_ - (inner.y() + menuHeight_ - screen.y() + clientCy);
    ModelRect wanted{clientX - clientInset_.left(), clientY - clientInset_.bottom(),
                     clientCx + clientInset_.left() + clientInset_.right(),
                     clientCy + clientInset_.top() + clientInset_.bottom()};
    if (wanted == modelRect_)
        return;
    // The model's corner is the bottom left, so dragging the top or right edge only resizes, while
    // dragging the left or bottom edge also moves the corner and needs placeFrame().
    bool accepted = wanted.x == modelRect_.x && wanted.y == modelRect_.y
                        ? InputRouter::resizeFrame(frame_, wanted.cx, wanted.cy)
                        : InputRouter::placeFrame(frame_, wanted.x, wanted.y, wanted.cx, wanted.cy);
    if (!accepted)
        context_.requestResync();
}

// Activation changes the window state too; only a change of minimised or
// maximised goes to the model.
void MainFrameWindow::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange || !context_.routing())
        return;
    const Qt::WindowStates sizing = Qt::WindowMinimized | Qt::WindowMaximized;
    auto* change = static_cast<QWindowStateChangeEvent*>(event);
    if ((change->oldState() & sizing) != (windowState() & sizing))
        routeWindowState();
}

// The window manager changed the state; the model is asked for the same.
void MainFrameWindow::routeWindowState()
{
    bool minimized = isMinimized();
    bool maximized = isMaximized();
    if (minimized == modelMinimized_ && maximized == modelMaximized_)
        return;
    // Minimised is tested first because Qt can report a window as both minimised and maximised.
    ULONG flag = minimized ? SWP_MINIMIZE : maximized ? SWP_MAXIMIZE : SWP_RESTORE;
    if (!InputRouter::minMaxFrame(frame_, flag))
        context_.requestResync();
}

void MainFrameWindow::keyPressEvent(QKeyEvent* event)
{
    std::optional<KeyStroke> stroke = KeyTranslator::translate(*event);
    // Keys without a stroke, such as a plain left arrow, keep Qt's default handling.
    if (!stroke) {
        QMainWindow::keyPressEvent(event);
        return;
    }
    InputRouter::key(stroke->virtualKey, stroke->character, stroke->modifiers);
}
