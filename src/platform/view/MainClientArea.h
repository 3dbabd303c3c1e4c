// The main window's client: the area the plot windows live in. Its
// background is the client window's surface.
#pragma once

#include <memory>

#include <QMdiArea>

#include "platform/view/PointerRouter.h"
#include "platform/view/SurfaceView.h"

class MainClientArea : public QMdiArea, public SurfaceView {
    Q_OBJECT

public:
    explicit MainClientArea(QWidget* parent);

    HWND window() const { return pointer_.window(); }
    void setWindow(HWND hwnd);
    // Height of the client in the model, by which its pels are flipped.
    void setModelHeight(LONG height) { modelHeight_ = height; }
    void setSurface(std::shared_ptr<Surface> surface) override;
    void surfaceDirty(const RECTL& rect) override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::shared_ptr<Surface> surface_;
    PointerRouter pointer_;
    LONG modelHeight_ = 0;
};
