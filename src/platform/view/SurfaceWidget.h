// The widget of a client window: paints the window's surface and hands
// the pointer actions on it to the input router.
#pragma once

#include <memory>

#include <QWidget>

#include "platform/view/PointerRouter.h"
#include "platform/view/SurfaceView.h"

class SurfaceWidget : public QWidget, public SurfaceView {
    Q_OBJECT

public:
    SurfaceWidget(HWND hwnd, QWidget* parent);

    HWND window() const { return pointer_.window(); }
    void setSurface(std::shared_ptr<Surface> surface) override;
    void surfaceDirty(const RECTL& rect) override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    // Ctrl with the wheel is the model's; the wheel alone scrolls the frame.
    void wheelEvent(QWheelEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    std::shared_ptr<Surface> surface_;
    PointerRouter pointer_;
};
