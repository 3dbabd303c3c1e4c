// The bifurcation window's "Shade by density": the same record computed
// again in the same window as grey levels of the visit counts, and back to
// the one-bit picture it drew first.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "calc/bifurcation/BifurcationVisits.h"
#include "calc/bifurcation/LogisticMapWindow.h"
#include "platform/dos/DosApi.h"
#include "platform/gpi/GpiApi.h"
#include "platform/win/DialogApi.h"
#include "platform/win/WinApi.h"
#include "support/AppFixture.h"

namespace {

class ShadedDiagramWindowTest : public AppFixture {
protected:
    // Runs the window's thread on a heap copy of the record, since the thread works beside the
    // caller, then accepts its opening dialog with OK. The result is NULLHANDLE when no plot frame
    // has appeared. The dialog wait uses EXPECT because gtest's ASSERT macros cannot be used in a
    // function that returns a value.
    HWND start(const LogisticMapParams& params)
    {
        beginThread(LogisticMapWindow::runWindowThread, 128000, new LogisticMapParams(params));
        EXPECT_TRUE(driver->waitDialog("", 30000));
        driver->press(DID_OK);
        return plotFrames().empty() ? NULLHANDLE : plotFrames().front();
    }

    // Chooses the shade item from the open popup and waits for the new
    // picture.
    bool chooseShade(HWND frame)
    {
        if (!driver->choosePopupItem(IDM_POPUP_SHADE_DENSITY))
            return false;
        // The choice has to be handled first: the old picture may already be finished, and waiting
        // for a finished one at once could be met by it.
        driver->waitIdle();
        return waitFinished(frame, 60000);
    }

    bool shadeChecked(HWND frame)
    {
        const HWND menu = plotOf(frame)->popupMenu;
        // TRUE extends the search for the item to submenus; the mask limits the answer to the
        // check mark.
        const auto attributes = LONGFROMMR(
            WinSendMsg(menu, MM_QUERYITEMATTR, MPFROM2SHORT(IDM_POPUP_SHADE_DENSITY, TRUE), MPFROMSHORT(MIA_CHECKED)));
        return (attributes & MIA_CHECKED) != 0;
    }
};

const LogisticMapParams kRecord{.lambdaMin = 2.8L, .resolutionX = 120, .resolutionY = 80, .plotIterations = 1500};

TEST_F(ShadedDiagramWindowTest, ShadesTheSameRecordAndBack)
{
    startApp();
    HWND frame = start(kRecord);
    ASSERT_TRUE(waitFinished(frame));
    ASSERT_EQ(plotOf(frame)->picture->bitCount, 1);
    // Kept before shading, as the baseline for the switch back.
    const std::vector<ULONG> oneBit = picturePels(frame);
    ASSERT_TRUE(driver->contextMenu(clientOf(frame)));
    EXPECT_EQ(driver->popupItemText(IDM_POPUP_SHADE_DENSITY), "Shade by density");
    EXPECT_TRUE(driver->popupItemEnabled(IDM_POPUP_SHADE_DENSITY));
    EXPECT_FALSE(shadeChecked(frame));
    ASSERT_TRUE(chooseShade(frame));
    ASSERT_EQ(plotFrames().size(), 1u) << "the same window";
    // Used only up to the second choice of the item; after that the picture is fetched through
    // plotOf again.
    const PlotPicture& picture = *plotOf(frame)->picture;
    EXPECT_EQ(picture.tone, PictureTone::GreyLevels);
    EXPECT_GT(picture.bitCount, 1);
    LogisticMapJob job;
    LogisticMapTraits::fillJob(kRecord, job);
    // The expected greys come from a separate count of the same record, not from the window.
    const BifurcationVisits visits = countBifurcationVisits(planBifurcation(job.input));
    ASSERT_EQ(picture.width, visits.width);
    ASSERT_EQ(picture.height, visits.height);
    const std::uint32_t most = visits.most();
    long mismatches = 0;
    for (std::int32_t y = 0; y < visits.height; ++y) {
        for (std::int32_t x = 0; x < visits.width; ++x) {
            const ULONG grey = densityGrey(visits.at(x, y), most);
            // The multiplication repeats the grey in all three channels: 0x80 becomes 0x808080.
            // The counter moves only on a differing pel, so every mismatch is counted but only the
            // first is reported.
            if (gpiBitmapPel(picture.bitmap, x, y) != grey * 0x010101u && mismatches++ == 0)
                ADD_FAILURE() << "first difference at (" << x << ", " << y << ")";
        }
    }
    EXPECT_EQ(mismatches, 0);
    ASSERT_TRUE(driver->contextMenu(clientOf(frame)));
    EXPECT_TRUE(shadeChecked(frame));
    ASSERT_TRUE(chooseShade(frame));
    EXPECT_EQ(plotOf(frame)->picture->bitCount, 1);
    EXPECT_EQ(plotOf(frame)->picture->tone, PictureTone::AsBitmap);
    EXPECT_TRUE(picturePels(frame) == oneBit) << "the one-bit picture of the record again";
    closeAndExpectExit(0);
}

// Chosen while a long diagram is computed: it stops, the shaded one starts
// in its place, and closing the window ends that one too.
TEST_F(ShadedDiagramWindowTest, ShadingARunningDiagramRestartsIt)
{
    startApp();
    LogisticMapParams params;
    // Size and transient are large so that the diagram is still being computed when the item is
    // chosen.
    params.resolutionX = 9999;
    params.transientIterations = 999999;
    HWND frame = start(params);
    ASSERT_NE(frame, NULLHANDLE);
    ASSERT_TRUE(driver->contextMenu(clientOf(frame)));
    // Not chooseShade, which would wait for the long diagram to finish.
    ASSERT_TRUE(driver->choosePopupItem(IDM_POPUP_SHADE_DENSITY));
    driver->waitIdle();
    EXPECT_EQ(plotOf(frame)->picture->finished, 0);
    EXPECT_TRUE(driver->messageBoxes().empty());
    EXPECT_EQ(plotFrames().size(), 1u);
    driver->closeFrame(frame);
    EXPECT_TRUE(driver->waitFor([&] { return plotFrames().empty(); }, 30000));
    closeAndExpectExit(0);
}

} // namespace
