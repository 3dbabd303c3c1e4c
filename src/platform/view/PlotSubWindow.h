// A frame window inside the main window's client, shown as a Qt MDI
// subwindow: its title, place and size, its client window and scroll bars
// are the model's. Closing, moving, resizing, minimising and maximising it
// are asked of the model, which then places it; the subwindow follows.
// With the rulers shown, the subwindow is wider and taller than the frame
// by their room, the client keeping its size with the rulers beside it (a
// maximised frame leaves the room free, so the subwindow still fills the
// main window's client and scrolls to all of the picture). The
// mouse wheel scrolls a picture larger than its window through the model's
// line commands (with Shift sideways).
#pragma once

#include <QMdiSubWindow>

#include "platform/view/DesktopSnapshot.h"
#include "platform/view/MenuMirror.h"

class MirrorContext;
class ModelScrollBar;
class QMenu;
class RulerWidget;
class SurfaceWidget;

class PlotSubWindow : public QMdiSubWindow {
    Q_OBJECT

public:
    PlotSubWindow(HWND frame, ULONG createFlags, MirrorContext& context);

    HWND frame() const { return frame_; }
    SurfaceWidget* client() const { return client_; }
    ModelScrollBar* scrollBar(ULONG barId) const;
    RulerWidget* bottomRuler() const { return bottomRuler_; }
    RulerWidget* leftRuler() const { return leftRuler_; }

    // Brings the subwindow to the model's state of its frame.
    void apply(const DesktopSnapshot& snapshot);

protected:
    void closeEvent(QCloseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void applyPlacement(const WindowRecord& frame, LONG parentHeight);
    void applyClient(const DesktopSnapshot& snapshot, const WindowRecord& frame);
    void applyScrollBar(const DesktopSnapshot& snapshot, const WindowRecord& frame, ULONG barId);
    void applySystemMenu(const DesktopSnapshot& snapshot);
    // The room the rulers take beside the client (none when not shown).
    void measureRulers(const DesktopSnapshot& snapshot, const WindowRecord& frame);
    void applyRulers(const WindowRecord& frame);
    // A point of the subwindow in the frame's own coordinates, the rulers'
    // room taken out.
    QPoint framePoint(QPoint at) const;
    // Where a frame control lies inside the subwindow's body.
    QRect bodyRect(const WindowRecord& control, const WindowRecord& frame) const;
    // Tells the model the size or place the user gave the subwindow.
    void routePlacement();
    void routeWindowState();

    HWND frame_;
    MirrorContext& context_;
    QWidget* body_;
    SurfaceWidget* client_ = nullptr;
    ModelScrollBar* horzBar_;
    ModelScrollBar* vertBar_;
    RulerWidget* bottomRuler_;
    RulerWidget* leftRuler_;
    // The rulers shown, and their room: to the left of the client (the
    // subwindow grows to the right for it) and below it (it grows down).
    const FrameRulers* rulers_ = nullptr;
    int rulerLeft_ = 0;
    int rulerBottom_ = 0;
    // A maximised frame leaves the rulers' room free beside it, once the
    // model knows the room (the last one reported); until then they lie
    // inside it.
    bool rulersInside_ = false;
    SIZEL reportedRoom_{0, 0};
    int grownWidth() const { return rulersInside_ ? 0 : rulerLeft_; }
    int grownHeight() const { return rulersInside_ ? 0 : rulerBottom_; }
    QMenu* systemMenu_;
    MenuMirror systemMenuMirror_;
    LONG parentHeight_ = 0;
    ModelRect modelRect_;
    bool modelMaximized_ = false;
    // Wheel turns not yet worth a whole notch (touchpads send small ones).
    int wheelRest_ = 0;
};
