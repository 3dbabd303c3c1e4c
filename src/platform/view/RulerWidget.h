// A ruler beside a plot window's client: the ticks of one axis at the
// picture's pels as the client shows them (scrolled), their labels and the
// axis's name. The bottom ruler lies under the client with the client's
// width, the left one beside it with its height.
#pragma once

#include <QWidget>

#include "platform/win/FrameRulers.h"

class RulerWidget : public QWidget {
    Q_OBJECT

public:
    enum class Edge { Bottom, Left };

    RulerWidget(Edge edge, QWidget* parent);

    // The axis and the picture pel at the client's origin along it.
    void apply(const RulerAxis& axis, LONG origin);
    // The depth of a ruler across its edge for these axes in this font.
    static int bottomDepth(const QFontMetrics& metrics);
    static int leftDepth(const QFontMetrics& metrics, const RulerAxis& axis);
    // Where a tick at the pel lies along the widget (Qt coordinates).
    int tickPosition(LONG pel) const;
    const RulerAxis& axis() const { return axis_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void paintBottom(QPainter& painter);
    void paintLeft(QPainter& painter);

    Edge edge_;
    RulerAxis axis_;
    LONG origin_ = 0;
};
