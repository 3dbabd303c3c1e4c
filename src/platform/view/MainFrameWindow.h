// The application's frame on the desktop, shown as the Qt main window: its
// title, menu bar and place are the model's, its client is the area the
// plot windows live in. Closing it asks the model to close the frame; the
// model's close sequence decides what happens.
#pragma once

#include <QMainWindow>
#include <QMargins>

#include "platform/view/DesktopSnapshot.h"
#include "platform/view/MenuMirror.h"
#include "platform/view/PlacementEcho.h"

class MainClientArea;
class MirrorContext;
class StatusBarMirror;

class MainFrameWindow : public QMainWindow {
    Q_OBJECT

public:
    MainFrameWindow(HWND frame, MirrorContext& context);

    HWND frame() const { return frame_; }
    MainClientArea* clientArea() const { return area_; }
    StatusBarMirror* status() const { return status_; }

    // Brings the window to the model's state of the frame.
    void apply(const DesktopSnapshot& snapshot);

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void applyPlacement(const DesktopSnapshot& snapshot, const WindowRecord& frame, const WindowRecord& client);
    // True when a move or resize now comes from the user (or the window
    // manager), not from the view placing the window a moment ago.
    bool userPlacement() const;
    void routePlacement();
    void routeWindowState();

    HWND frame_;
    MirrorContext& context_;
    MainClientArea* area_;
    // Below the client: not part of the model's frame, so the window is
    // this much taller than the model's client and menu.
    StatusBarMirror* status_;
    MenuMirror menuMirror_;
    LONG desktopCy_ = 0;
    LONG menuHeight_ = 0;
    ModelRect modelRect_;
    // The frame around the client in the model (left, top, right, bottom).
    QMargins clientInset_;
    bool modelMinimized_ = false;
    bool modelMaximized_ = false;
    PlacementEcho echo_;
};
