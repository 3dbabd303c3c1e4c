// The style of plot windows' title bars. The view shows a frame that the
// model has maximised as a normal subwindow covering the main window's
// client, so that its controls stay where the model has them; its title
// bar then shows the restore button in the maximise button's place all
// the same. Everything else is the application style's.
#pragma once

#include <QProxyStyle>

class MaximizedTitleStyle : public QProxyStyle {
    Q_OBJECT

public:
    // The one style of all plot windows, owned by the application.
    static MaximizedTitleStyle* instance();

    // Marks a subwindow whose frame the model has maximised, or not.
    static void mark(QWidget* subWindow, bool maximized);
    static bool marked(const QWidget* subWindow);

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget) const override;

private:
    MaximizedTitleStyle();
};
