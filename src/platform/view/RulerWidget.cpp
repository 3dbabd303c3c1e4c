#include "platform/view/RulerWidget.h"

#include <algorithm>
#include <limits>

#include <QPaintEvent>
#include <QPainter>

namespace {

constexpr int kTickLength = 5;
constexpr int kGap = 2;

} // namespace

RulerWidget::RulerWidget(Edge edge, QWidget* parent) : QWidget(parent), edge_(edge)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    // A press on a ruler is nobody's: it neither reaches the frame's border
    // nor the client.
    setAttribute(Qt::WA_NoMousePropagation);
}

void RulerWidget::apply(const RulerAxis& axis, LONG origin)
{
    if (axis == axis_ && origin == origin_)
        return;
    axis_ = axis;
    origin_ = origin;
    update();
}

// A tick, a line of labels and a line for the name.
int RulerWidget::bottomDepth(const QFontMetrics& metrics)
{
    return kTickLength + kGap + 2 * metrics.height() + kGap;
}

// The name written upwards, the widest label, a tick.
int RulerWidget::leftDepth(const QFontMetrics& metrics, const RulerAxis& axis)
{
    int widest = 0;
    for (const RulerTick& tick : axis.ticks)
        widest = std::max(widest, metrics.horizontalAdvance(QString::fromStdString(tick.label)));
    return kGap + metrics.height() + kGap + widest + kGap + kTickLength;
}

// The pel's centre: columns run left to right, rows bottom to top.
int RulerWidget::tickPosition(LONG pel) const
{
    const LONG shown = pel - origin_;
    return edge_ == Edge::Bottom ? static_cast<int>(shown) : height() - 1 - static_cast<int>(shown);
}

void RulerWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    painter.setPen(palette().windowText().color());
    if (edge_ == Edge::Bottom)
        paintBottom(painter);
    else
        paintLeft(painter);
}

// Labels centred under their ticks, kept inside the ruler, each left out
// where it would run into the one before; the name centred on the line
// below.
void RulerWidget::paintBottom(QPainter& painter)
{
    const QFontMetrics metrics = painter.fontMetrics();
    painter.drawLine(0, 0, width() - 1, 0);
    int labelsEnd = std::numeric_limits<int>::min() / 2;
    for (const RulerTick& tick : axis_.ticks) {
        const int x = tickPosition(tick.pel);
        if (x < 0 || x >= width())
            continue;
        painter.drawLine(x, 0, x, kTickLength);
        const QString label = QString::fromStdString(tick.label);
        const int labelWidth = metrics.horizontalAdvance(label);
        const int left = std::clamp(x - labelWidth / 2, 0, std::max(0, width() - labelWidth));
        if (left < labelsEnd + 2 * kGap)
            continue;
        painter.drawText(left, kTickLength + kGap + metrics.ascent(), label);
        labelsEnd = left + labelWidth;
    }
    const QRect nameLine(0, kTickLength + kGap + metrics.height(), width(), metrics.height());
    painter.drawText(nameLine, Qt::AlignHCenter | Qt::AlignTop, QString::fromStdString(axis_.name));
}

// Labels right-aligned against their ticks, centred on them and kept
// inside the ruler; the name written upwards along the outer edge.
void RulerWidget::paintLeft(QPainter& painter)
{
    const QFontMetrics metrics = painter.fontMetrics();
    const int edge = width() - 1;
    painter.drawLine(edge, 0, edge, height() - 1);
    for (const RulerTick& tick : axis_.ticks) {
        const int y = tickPosition(tick.pel);
        if (y < 0 || y >= height())
            continue;
        painter.drawLine(edge - kTickLength, y, edge, y);
        const QString label = QString::fromStdString(tick.label);
        const int top = std::clamp(y - metrics.height() / 2, 0, std::max(0, height() - metrics.height()));
        const QRect box(0, top, edge - kTickLength - kGap, metrics.height());
        painter.drawText(box, Qt::AlignRight | Qt::AlignVCenter, label);
    }
    painter.save();
    painter.translate(kGap, height() / 2);
    painter.rotate(-90);
    const QRect nameLine(-height() / 2, 0, height(), metrics.height());
    painter.drawText(nameLine, Qt::AlignHCenter | Qt::AlignTop, QString::fromStdString(axis_.name));
    painter.restore();
}
