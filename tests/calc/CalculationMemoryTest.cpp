// Calculations whose working storage the platform cannot give: each ends
// as written (finished, nothing drawn, no UM_CALCDONE; the Mandelbrot set
// says so first), and the window still closes with nothing left behind.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "calc/autocorrelation/AutocorrelationWindow.h"
#include "calc/density/InvariantDensityWindow.h"
#include "calc/mandelbrot/MandelbrotWindow.h"
#include "calc/spectrum/PowerSpectrumWindow.h"
#include "platform/dos/BeepRecorder.h"
#include "platform/dos/DosApi.h"
#include "platform/gpi/GpiApi.h"
#include "platform/testing/FaultInjector.h"
#include "platform/win/DialogApi.h"
#include "support/AppFixture.h"
#include "support/PictureCompare.h"

namespace {

constexpr LONG kWidth = 60;
constexpr LONG kHeight = 51;

// Builds and releases a memory bitmap of the picture's size as the plot
// bitmap does; true when every step succeeded.
bool buildPictureBitmap()
{
    HDC dc = DevOpenDC(0, OD_MEMORY, "*", 0, nullptr, NULLHANDLE);
    SIZEL size{0, 0};
    HPS ps = dc ? GpiCreatePS(0, dc, &size, PU_PELS | GPIA_ASSOC) : NULLHANDLE;
    BITMAPINFOHEADER2 header{};
    header.cbFix = sizeof header;
    header.cx = kWidth;
    header.cy = kHeight;
    header.cPlanes = 1;
    header.cBitCount = 1;
    HBITMAP bitmap = ps ? GpiCreateBitmap(ps, &header, 0, nullptr, nullptr) : NULLHANDLE;
    bool built = bitmap && GpiSetBitmap(ps, bitmap) != HBM_ERROR;
    if (ps) {
        GpiSetBitmap(ps, NULLHANDLE);
        GpiDestroyPS(ps);
    }
    if (dc)
        DevCloseDC(dc);
    if (bitmap)
        GpiDeleteBitmap(bitmap);
    return built;
}

// The platform allocations that the picture's bitmap takes before the
// calculation asks for its own storage: the failure is armed past them,
// however the raster library keeps its pels.
int pictureAllocations()
{
    for (int made = 0; made < 16; ++made) {
        FaultInjector::instance().failNext("alloc", 1, made);
        const bool built = buildPictureBitmap();
        FaultInjector::instance().clear();
        if (built)
            return made;
    }
    ADD_FAILURE() << "no picture bitmap could be built";
    return 0;
}

struct MemoryCase {
    const char* name;
    const char* dialogTitle;
    std::function<void()> start;
    // Allocations of the calculation's own that succeed before the one
    // that fails.
    int storageBefore;
    // The message box the shortage brings, or null.
    const char* message;
};

void PrintTo(const MemoryCase& c, std::ostream* out)
{
    *out << c.name;
}

template <typename Window, typename Params>
std::function<void()> starter(Params params)
{
    return [params] { beginThread(Window::runWindowThread, 128000, new Params(params)); };
}

const MemoryCase cases[] = {
    {"PowerSpectrumOrbit", "Power Spectrum",
     starter<PowerSpectrumWindow>(PowerSpectrumParams{.resolutionX = kWidth, .resolutionY = kHeight}), 0, "Not enough memory !"},
    {"PowerSpectrumPowers", "Power Spectrum",
     starter<PowerSpectrumWindow>(PowerSpectrumParams{.resolutionX = kWidth, .resolutionY = kHeight}), 1, "Not enough memory !"},
    {"InvariantDensity", "Invariante Dichte",
     starter<InvariantDensityWindow>(InvariantDensityParams{.resolutionX = kWidth, .resolutionY = kHeight}), 0,
     "Not enough memory !"},
    {"Autocorrelation", "Autokorrelation",
     starter<AutocorrelationWindow>(AutocorrelationParams{.resolutionX = kWidth, .resolutionY = kHeight}), 0,
     "Not enough memory !"},
    {"Mandelbrot", "Mandelbrotmenge",
     starter<MandelbrotWindow>(
         MandelbrotParams{.resolutionX = kWidth, .resolutionY = kHeight, .drawWhileComputing = 0}),
     0, "Not enough memory !"},
};

class CalculationMemoryTest : public AppFixture, public ::testing::WithParamInterface<MemoryCase> {};

TEST_P(CalculationMemoryTest, ShortageEndsTheCalculationWithNothingDrawn)
{
    const MemoryCase& c = GetParam();
    startApp();
    c.start();
    ASSERT_TRUE(driver->waitDialog(c.dialogTitle, 30000));
    HWND frame = plotFrames().front();
    const SIZEL clientBefore = clientSize(frame);
    FaultInjector::instance().failNext("alloc", 1, pictureAllocations() + c.storageBefore);
    driver->press(DID_OK);
    if (c.message) {
        ASSERT_TRUE(driver->waitFor([&] { return !driver->messageBoxes().empty(); }, 30000));
        HWND box = driver->messageBoxes().front();
        EXPECT_EQ(driver->messageBoxText(box), c.message);
        EXPECT_EQ(driver->messageBoxCaption(box), "ERROR");
        driver->answerMessageBox(box);
    }
    ASSERT_TRUE(waitFinished(frame, 30000));
    EXPECT_EQ(FaultInjector::instance().pending("alloc"), 0) << "the calculation asked the platform for no memory";
    EXPECT_TRUE(driver->messageBoxes().empty());
    EXPECT_EQ(BeepRecorder::instance().count(), 0u);
    EXPECT_TRUE(picturesMatch(plotOf(frame)->picture->bitmap, kWidth, kHeight, PelSet{}));
    // Without UM_CALCDONE the window is not fitted to the smaller picture.
    EXPECT_EQ(clientSize(frame).cx, clientBefore.cx);
    EXPECT_EQ(clientSize(frame).cy, clientBefore.cy);
    driver->closeFrame(frame);
    EXPECT_TRUE(driver->waitFor([&] { return plotFrames().empty(); }, 30000));
    closeAndExpectExit(0);
}

INSTANTIATE_TEST_SUITE_P(Windows, CalculationMemoryTest, ::testing::ValuesIn(cases),
                         [](const ::testing::TestParamInfo<MemoryCase>& info) { return info.param.name; });

} // namespace
