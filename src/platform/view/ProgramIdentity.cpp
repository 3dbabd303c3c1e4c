#include "platform/view/ProgramIdentity.h"

#include <QApplication>
#include <QIcon>
#include <QPixmap>

#include "platform/view/BitmapImage.h"
#include "platform/win/ResourceTable.h"

// The name is the application name, not a display name: Qt would append a
// display name to every window title, and the main window's title is the
// program's own. An empty title falls back to the application name.
void ProgramIdentity::applyName()
{
    QCoreApplication::setApplicationName(QString::fromLatin1(NAME));
    QGuiApplication::setDesktopFileName(QString::fromLatin1(DESKTOP_ENTRY));
}

void ProgramIdentity::applyIcon()
{
    if (!QApplication::windowIcon().isNull())
        return;
    std::optional<BitmapResource> picture = ResourceTable::instance().firstBitmap();
    QImage image = picture ? BitmapImage::fromResource(*picture) : QImage();
    if (!image.isNull())
        QApplication::setWindowIcon(QIcon(QPixmap::fromImage(image)));
}
