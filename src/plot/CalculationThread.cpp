/*
 * Carries a calculation from its bitmap to its finish flags. beginPicture checks and records the
 * size and returns the presentation space that setPelOrBeep can draw on, while progress reaches
 * the client as posted messages. A run closes with end or endLocked, after which the thread must
 * leave job and picture alone.
 */
#include "plot/CalculationThread.h"

#include "platform/base/CallEntry.h"
#include "platform/dos/DosApi.h"
#include "platform/gpi/GpiApi.h"
#include "platform/win/WinApi.h"
#include "plot/ColorPlotBitmap.h"
#include "plot/PlotBitmap.h"
#include "plot/PlotHost.h"
#include "plot/PlotPicture.h"
#include "plot/UserMessages.h"

namespace {

constexpr std::int32_t LARGEST_SIDE = 10000;

// Both limits are included: 1 and 10000 pass, 0 and 10001 do not.
bool acceptedSide(std::int32_t side)
{
    return side >= 1 && side <= LARGEST_SIDE;
}

} // namespace

std::optional<HPS> CalculationThread::beginPicture(std::int32_t width, std::int32_t height, PictureColours colours)
{
    if (!acceptedSide(width) || !acceptedSide(height)) {
        DosBeep(60, 100);
        // Sets both finish flags but posts no UM_CALCDONE, so the window learns of the refusal
        // from the flags alone.
        end(CalculationEnd::Stopped);
        return std::nullopt;
    }
    PlotPicture& picture = *job_.picture;
    picture.width = width;
    picture.height = height;
    job_.pictureWidth = width;
    job_.pictureHeight = height;
    picture.tone = colours == PictureColours::GreyLevels ? PictureTone::GreyLevels : PictureTone::AsBitmap;
    // Most and GreyLevels get the same kind of bitmap and differ only in the tone set above.
    PlotBitmap* bitmap = colours == PictureColours::Fewest ? new PlotBitmap() : new ColorPlotBitmap();
    bitmap->create(picture);
    job_.plotBitmap = bitmap;
    return bitmap->memoryPS;
}

void CalculationThread::postProgress(std::int32_t percent)
{
    WinPostMsg(job_.clientWindow, UM_PROGRESS, MPFROMLONG(percent), nullptr);
}

void CalculationThread::setPelOrBeep(HPS ps, std::int32_t x, std::int32_t y)
{
    POINTL pel{x, y};
    if (GpiSetPel(ps, &pel) == GPI_ERROR)
        DosBeep(60, 100);
}

void CalculationThread::end(CalculationEnd end)
{
    endCalculation(*job_.picture, job_.finished, job_.clientWindow, end);
}

void CalculationThread::endLocked(CalculationEnd end)
{
    // Copied first because the window may release the job once its flag is set, and the post below
    // comes after that.
    const HWND client = job_.clientWindow;
    if (end == CalculationEnd::Completed)
        waitForPostsHandled();
    DosEnterCritSec();
    job_.picture->finished = 1;
    job_.finished = 1;
    DosExitCritSec();
    if (end == CalculationEnd::Completed)
        WinPostMsg(client, UM_CALCDONE, nullptr, nullptr);
}

ParallelDrawing CalculationThread::parallelDrawing(HPS ps)
{
    if (ps == NULLHANDLE || platformCallsMayFail())
        return ParallelDrawing::OnePelPerCall;
    return ParallelDrawing::Allowed;
}

void CalculationThread::showNotEnoughMemory()
{
    WinMessageBox(HWND_DESKTOP, plotHost().mainFrame(), "Not enough memory !", "ERROR", 0, MB_ENTER);
}
