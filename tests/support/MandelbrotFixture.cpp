/*
 * Opens Mandelbrot windows by way of their dialog, works their popup menu and builds records whose
 * numeric bounds are read from texts.
 */
#include "support/MandelbrotFixture.h"

#include "dialogs/NumberText.h"
#include "platform/dos/DosApi.h"
#include "platform/win/DialogApi.h"

HWND MandelbrotFixture::startMandelbrot(const MandelbrotParams& params)
{
    // The window's thread gets its own heap copy, so the caller's record may go away while the
    // thread runs.
    beginThread(MandelbrotWindow::runWindowThread, 128000, new MandelbrotParams(params));
    EXPECT_TRUE(driver->waitDialog("Mandelbrotmenge", 30000));
    driver->press(DID_OK);
    return plotFrames().empty() ? NULLHANDLE : plotFrames().front();
}

bool MandelbrotFixture::choose(HWND frame, USHORT item, int timeoutMs)
{
    if (!driver->contextMenu(clientOf(frame)) || !driver->choosePopupItem(item))
        return false;
    // Let the command be handled first: the picture from before may still count as finished and
    // would end the wait at once.
    driver->waitIdle();
    return waitFinished(frame, timeoutMs);
}

MandelbrotWindow& MandelbrotFixture::windowOf(HWND frame)
{
    return *static_cast<MandelbrotWindow*>(plotOf(frame));
}

MandelbrotParams textRecord(const std::string& xMin, const std::string& xMax, const std::string& yMin,
                            const std::string& yMax)
{
    MandelbrotParams p;
    p.xMinText = xMin;
    p.xMaxText = xMax;
    p.yMinText = yMin;
    p.yMaxText = yMax;
    // Reading stops at the first text that fails; the record is returned even so, with the test
    // marked failed.
    EXPECT_TRUE(readRealText(p.xMinText, p.xMin) && readRealText(p.xMaxText, p.xMax) &&
                readRealText(p.yMinText, p.yMin) && readRealText(p.yMaxText, p.yMax))
        << xMin << " " << xMax << " " << yMin << " " << yMax;
    return p;
}
