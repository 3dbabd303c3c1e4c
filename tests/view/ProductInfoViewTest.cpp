// The product information dialog as the user sees it: the whole picture,
// clear of the title bar and of the version line below it.
#include <gtest/gtest.h>

#include <QImage>

#include "ViewFixture.h"
#include "platform/input/InputRouter.h"
#include "platform/view/BitmapImage.h"
#include "platform/view/DialogMirror.h"
#include "platform/win/ControlTypes.h"
#include "platform/win/ResourceTable.h"
#include "platform/win/WinApi.h"
#include "resources/dlg.h"

namespace {

// Where the picture lies in the image, pel for pel; (-1, -1) when nowhere.
QPoint find(const QImage& image, const QImage& picture)
{
    // A picture larger than the image never enters the loops and so counts as not found. With an
    // image 100 pels high and a picture of 80, y runs from 0 to 20.
    for (int y = 0; y + picture.height() <= image.height(); ++y) {
        for (int x = 0; x + picture.width() <= image.width(); ++x) {
            bool all = true;
            // The flag sits in both loop conditions, so the first differing pel ends the
            // comparison at this offset.
            for (int py = 0; all && py < picture.height(); ++py)
                for (int px = 0; all && px < picture.width(); ++px)
                    all = image.pixel(x + px, y + py) == picture.pixel(px, py);
            if (all)
                return QPoint(x, y);
        }
    }
    return QPoint(-1, -1);
}

class ProductInfoViewTest : public ViewFixture {
protected:
    DialogMirror* openProductInformation()
    {
        startApp();
        InputRouter::selectMenuItem(driver->mainFrame(), IDM_PRODUCT_INFO);
        DialogMirror* mirror = nullptr;
        // The pointer is looked up anew on each poll and keeps the last result, so after a timeout
        // it can be null; the test asserts on that before using it.
        waitUntil([&] {
            HWND frame = driver->activeDialog();
            mirror = frame ? view->dialog(frame) : nullptr;
            return mirror && mirror->isVisible();
        });
        settle();
        return mirror;
    }

    void TearDown() override
    {
        // GoogleTest calls this even after a failed ASSERT, so a dialog still open is ended
        // through its OK button before the base class closes the main window.
        if (HWND dialog = driver->activeDialog()) {
            InputRouter::pressButton(WinWindowFromID(dialog, DID_OK));
            waitUntil([&] { return driver->noDialog(); });
        }
        ViewFixture::TearDown();
    }
};

TEST_F(ProductInfoViewTest, ShowsTheWholePictureBelowTheTitleBar)
{
    DialogMirror* dialog = openProductInformation();
    ASSERT_NE(dialog, nullptr);
    std::optional<BitmapResource> bitmap = ResourceTable::instance().bitmap(IDB_PRODUCT_INFO);
    ASSERT_TRUE(bitmap);
    // Pels are compared with their alpha byte, so both images are brought to RGB32, where it is
    // always 0xFF.
    QImage picture = BitmapImage::fromResource(*bitmap).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(picture.size(), QSize(80, 80));
    QImage shown = dialog->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QPoint at = find(shown, picture);
    ASSERT_NE(at, QPoint(-1, -1)) << "the picture is not shown whole";
    EXPECT_GT(at.y(), 0) << "the picture touches the title bar";
    QWidget* versionFrame = dialog->controlWidget(WinWindowFromID(dialog->window(), IDC_PI_VERSION_FRAME));
    ASSERT_NE(versionFrame, nullptr);
    // The picture covers rows y to y + 79, so touching is allowed: at y = 30 a frame whose top is
    // 110 still passes.
    EXPECT_LE(at.y() + picture.height(), versionFrame->geometry().top()) << "the picture covers the version line";
}

}  // namespace
