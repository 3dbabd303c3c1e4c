/*
 * Paints a window's surface and forwards the widget's mouse events to pointer_, along with the
 * current height, which the flip between Qt's and the model's rows needs. Surface changes only
 * schedule repaints through update(); the pels are fetched in paintEvent().
 */
#include "platform/view/SurfaceWidget.h"

#include <QContextMenuEvent>
#include <QCursor>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include "platform/view/InputGate.h"
#include "platform/view/ModelGeometry.h"
#include "platform/view/SurfaceImage.h"

SurfaceWidget::SurfaceWidget(HWND hwnd, QWidget* parent) : QWidget(parent)
{
    pointer_.setWindow(hwnd);
    InputGate::mark(this, hwnd);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    // Without tracking, Qt reports moves only while a button is held.
    setMouseTracking(true);
}

void SurfaceWidget::setSurface(std::shared_ptr<Surface> surface)
{
    if (surface == surface_)
        return;
    surface_ = std::move(surface);
    update();
}

void SurfaceWidget::surfaceDirty(const RECTL& rect)
{
    update(ModelGeometry::pelsToQt(rect, height()));
}

void SurfaceWidget::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    // Paints just the exposed rectangles; surface_ is still null if no surface has been set.
    for (const QRect& rect : event->region())
        SurfaceImage::paint(painter, surface_.get(), rect, height());
}

void SurfaceWidget::mouseMoveEvent(QMouseEvent* event)
{
    pointer_.move(*event, height());
}

void SurfaceWidget::mousePressEvent(QMouseEvent* event)
{
    pointer_.press(*event, height());
}

void SurfaceWidget::mouseReleaseEvent(QMouseEvent* event)
{
    pointer_.release(*event, height());
}

void SurfaceWidget::mouseDoubleClickEvent(QMouseEvent* event)
{
    pointer_.doubleClick(*event, height());
}

void SurfaceWidget::contextMenuEvent(QContextMenuEvent* event)
{
    pointer_.contextMenu(*event, height());
}

void SurfaceWidget::wheelEvent(QWheelEvent* event)
{
    if (pointer_.wheel(*event, height()))
        event->accept();
    else
        event->ignore();
}

void SurfaceWidget::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    // A leave event carries no position, so the cursor is asked; if it is still inside the widget,
    // nothing is sent.
    QPoint at = mapFromGlobal(QCursor::pos());
    if (!rect().contains(at))
        pointer_.leave(at, height());
}
