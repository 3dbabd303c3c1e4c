#include "platform/view/MainClientArea.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include "platform/view/InputGate.h"
#include "platform/view/ModelGeometry.h"
#include "platform/view/SurfaceImage.h"

MainClientArea::MainClientArea(QWidget* parent) : QMdiArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setBackground(Qt::white);
    // Without tracking, Qt reports moves only while a button is held.
    viewport()->setMouseTracking(true);
}

void MainClientArea::setWindow(HWND hwnd)
{
    pointer_.setWindow(hwnd);
    InputGate::mark(this, hwnd);
}

void MainClientArea::setSurface(std::shared_ptr<Surface> surface)
{
    // The same surface needs no full repaint; changes within it come through surfaceDirty.
    if (surface == surface_)
        return;
    surface_ = std::move(surface);
    viewport()->update();
}

void MainClientArea::surfaceDirty(const RECTL& rect)
{
    viewport()->update(ModelGeometry::pelsToQt(rect, modelHeight_));
}

void MainClientArea::paintEvent(QPaintEvent* event)
{
    // QMdiArea is a scroll area, so its paint events are for the viewport and the painter must be
    // opened there.
    QPainter painter(viewport());
    for (const QRect& rect : event->region())
        SurfaceImage::paint(painter, surface_.get(), rect, modelHeight_);
}

void MainClientArea::mouseMoveEvent(QMouseEvent* event)
{
    pointer_.move(*event, modelHeight_);
}

void MainClientArea::mousePressEvent(QMouseEvent* event)
{
    pointer_.press(*event, modelHeight_);
}

void MainClientArea::mouseReleaseEvent(QMouseEvent* event)
{
    pointer_.release(*event, modelHeight_);
}

void MainClientArea::mouseDoubleClickEvent(QMouseEvent* event)
{
    pointer_.doubleClick(*event, modelHeight_);
}

void MainClientArea::contextMenuEvent(QContextMenuEvent* event)
{
    pointer_.contextMenu(*event, modelHeight_);
}

// The area has no scroll bars, so its arrow keys have nothing to scroll:
// keys typed in a plot window go on to the main frame, which hands them to
// the model (Alt+Left and Alt+Right among them).
void MainClientArea::keyPressEvent(QKeyEvent* event)
{
    event->ignore();
}
