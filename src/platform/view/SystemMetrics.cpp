#include "platform/view/SystemMetrics.h"

#include <algorithm>

#include <QApplication>
#include <QFontMetrics>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QScreen>
#include <QStyle>

#include "platform/win/ControlTypes.h"
#include "platform/win/Desktop.h"
#include "platform/win/WinApi.h"

namespace {

// The average advance of the 52 letters, rounded: the width that dialog
// units count in quarters. The font's own average width (its declared
// figure) is narrower than its letters in many fonts, and texts laid out
// with it would not fit.
LONG averageLetterWidth(const QFontMetrics& font)
{
    static const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    return std::max<LONG>(qRound(font.horizontalAdvance(letters) / qreal(letters.size())), 1);
}

} // namespace

// The subwindow's contents margins are its borders and title bar; minimised,
// it is as large as its minimum size.
SystemMetrics SystemMetrics::measure()
{
    SystemMetrics metrics;
    QMdiArea area;
    QMdiSubWindow* sub = area.addSubWindow(new QWidget);
    sub->ensurePolished();
    QMargins margins = sub->contentsMargins();
    metrics.sizeBorderX = margins.left();
    metrics.sizeBorderY = margins.bottom();
    metrics.titleBar = margins.top() - margins.bottom();
    sub->showMinimized();
    QSize icon = sub->minimumSizeHint();
    metrics.iconCx = icon.width() > 0 ? icon.width() : 160;
    metrics.iconCy = icon.height() > 0 ? icon.height() : 32;
    QMenuBar bar;
    bar.addMenu(QStringLiteral("&File"));
    metrics.menuBar = bar.sizeHint().height();
    metrics.scrollBar = QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    QFontMetrics font(QApplication::font("QDialog"));
    metrics.charWidth = averageLetterWidth(font);
    metrics.charHeight = font.height();
    if (QScreen* screen = QGuiApplication::primaryScreen())
        metrics.screen = screen->availableGeometry();
    return metrics;
}

// The desktop is reset to the screen's size before the metrics are set.
void SystemMetrics::prepareDesktop() const
{
    Desktop::instance().reset(screen.width(), screen.height());
    writeSystemValues();
}

void SystemMetrics::writeSystemValues() const
{
    WinSetSysValue(HWND_DESKTOP, SV_CXSIZEBORDER, sizeBorderX);
    WinSetSysValue(HWND_DESKTOP, SV_CYSIZEBORDER, sizeBorderY);
    WinSetSysValue(HWND_DESKTOP, SV_CYTITLEBAR, titleBar);
    WinSetSysValue(HWND_DESKTOP, SV_CXICON, iconCx);
    WinSetSysValue(HWND_DESKTOP, SV_CYICON, iconCy);
    WinSetSysValue(HWND_DESKTOP, SV_CYMENU, menuBar);
    WinSetSysValue(HWND_DESKTOP, SV_CXVSCROLL, scrollBar);
    WinSetSysValue(HWND_DESKTOP, SV_CYHSCROLL, scrollBar);
    WinSetSysValue(HWND_DESKTOP, SV_CXMINMAXBUTTON, titleBar);
    WinSetSysValue(HWND_DESKTOP, SV_CYMINMAXBUTTON, titleBar);
    WinSetSysValue(HWND_DESKTOP, SV_CXDLGCHAR, charWidth);
    WinSetSysValue(HWND_DESKTOP, SV_CYDLGCHAR, charHeight);
}
