// Zooming a Mandelbrot window in place past the long double wall: Ctrl +
// wheel and Zoom out compute the new bounds from the exact texts, so a
// chain of wheel zooms stays sharp and Back brings back the exact texts.
#include <gtest/gtest.h>

#include <mpfr.h>

#include <array>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "calc/mandelbrot/MandelbrotWindow.h"
#include "calc/mandelbrot/ViewPixelCount.h"
#include "dialogs/NumberText.h"
#include "numeric/BigFloat.h"
#include "platform/win/DialogApi.h"
#include "platform/win/WinApi.h"
#include "plot/PlotPopupMenu.h"
#include "resources/dlg.h"
#include "support/MandelbrotFixture.h"

namespace {

constexpr long kPrecision = 512;

BigFloat exact(const std::string& text)
{
    const std::optional<BigFloat> x = BigFloat::fromDecimalText(text, kPrecision);
    EXPECT_TRUE(x) << text;
    return x ? *x : BigFloat(kPrecision);
}

// (a − b) at kPrecision.
BigFloat difference(const std::string& a, const std::string& b)
{
    BigFloat d(kPrecision);
    mpfr_sub(d.get(), exact(a).get(), exact(b).get(), MPFR_RNDN);
    return d;
}

// The pel of a side of SIDE pels from LOW to HIGH (texts) to zoom around
// by FACTOR so that VALUE comes near the middle: VALUE lies at place p (in
// pels), and a zoom around pel q moves it to q + FACTOR·(p − q).
LONG pelTowards(const std::string& low, const std::string& high, const char* value, std::int32_t side, int factor)
{
    BigFloat t(kPrecision);
    mpfr_sub(t.get(), exact(value).get(), exact(low).get(), MPFR_RNDN);
    const BigFloat width = difference(high, low);
    mpfr_div(t.get(), t.get(), width.get(), MPFR_RNDN);
    const double place = mpfr_get_d(t.get(), MPFR_RNDN) * side;
    return static_cast<LONG>(std::floor((factor * place - side / 2.0) / (factor - 1)));
}

std::array<std::string, 4> textsOf(const MandelbrotParams& p)
{
    const DeepViewport view = exactViewOf(p);
    return {view.xMin, view.xMax, view.yMin, view.yMax};
}

class DeepInPlaceZoomTest : public MandelbrotFixture {
protected:
    void SetUp() override
    {
        MandelbrotFixture::SetUp();
        startApp();
    }

    HWND start(const MandelbrotParams& params)
    {
        const HWND frame = startMandelbrot(params);
        EXPECT_TRUE(waitFinished(frame, 120000));
        return frame;
    }

    // A square record of the texts, drawn only once finished.
    static MandelbrotParams deepRecord(const std::string& xMin, const std::string& xMax, const std::string& yMin,
                                       const std::string& yMax, std::int32_t iterations, std::int32_t side)
    {
        MandelbrotParams p = textRecord(xMin, xMax, yMin, yMax);
        p.iterations = iterations;
        p.resolutionX = side;
        p.resolutionY = side;
        p.drawWhileComputing = 0;
        return p;
    }
};

// Thirty turns of three notches, each 8x around a pel chosen so that i,
// a boundary point with structure at every scale, comes near the middle:
// from the default view down to a width of about 4·8^-30 ≈ 3e-27, far
// past the 1e-16 where long double bounds block up. Each 100 x 100
// picture's counts keep many values (25 to 30 along the chain, as around i
// a count grows by one for each factor of about 2.4 in the distance and
// the filaments add more; long double bounds fall to a few counts, then
// to a view that cannot be counted at all), each zoom keeps the pointer's
// pel corner in place, and Back brings back the exact texts and pictures.
TEST_F(DeepInPlaceZoomTest, WheelZoomsStaySharpAndBackRestoresTheTexts)
{
    constexpr int kTurns = 30;
    constexpr SHORT kNotches = 3;
    constexpr std::size_t kCountFloor = 15;
    MandelbrotParams first;
    first.iterations = 3000;
    first.resolutionX = 100;
    first.resolutionY = 100;
    first.drawWhileComputing = 0;
    const HWND frame = start(first);
    MandelbrotWindow& window = windowOf(frame);
    driver->resize(frame, first.resolutionX + 100, first.resolutionY + 140);
    ASSERT_GE(clientSize(frame).cx, first.resolutionX);
    ASSERT_GE(clientSize(frame).cy, first.resolutionY);

    std::vector<std::array<std::string, 4>> texts{textsOf(*window.shownRecord())};
    std::vector<std::vector<ULONG>> pictures{picturePels(frame)};
    for (int turn = 1; turn <= kTurns; ++turn) {
        const std::array<std::string, 4> before = texts.back();
        const DeepViewport previous = exactViewOf(*window.shownRecord());
        const LONG px = pelTowards(before[0], before[1], "0", first.resolutionX, 1 << kNotches);
        const LONG py = pelTowards(before[2], before[3], "1", first.resolutionY, 1 << kNotches);
        ASSERT_TRUE(driver->ctrlWheel(clientOf(frame), px, py, kNotches)) << "turn " << turn;
        ASSERT_TRUE(waitFinished(frame, 120000)) << "turn " << turn;
        const MandelbrotParams& shown = *window.shownRecord();
        const std::array<std::string, 4> after = textsOf(shown);

        // The new width an eighth of the old, the pel's corner in place: to
        // a millionth of a pel from the texts, to a 1024th (the headroom
        // of a resolved view's spacing over its long double roundings)
        // where long double resolves both views and zooms as written.
        const bool written = !needsDeepCounting(exactViewOf(shown)) && !needsDeepCounting(previous);
        const double tolerance = written ? 1.0 / 1024.0 : 1e-6;
        for (std::size_t axis = 0; axis < 2; ++axis) {
            const BigFloat oldWidth = difference(before[2 * axis + 1], before[2 * axis]);
            const BigFloat newWidth = difference(after[2 * axis + 1], after[2 * axis]);
            BigFloat ratio(kPrecision);
            mpfr_div(ratio.get(), newWidth.get(), oldWidth.get(), MPFR_RNDN);
            EXPECT_NEAR(mpfr_get_d(ratio.get(), MPFR_RNDN), 0.125, 1e-6) << "turn " << turn;
            const LONG pel = axis == 0 ? px : py;
            const std::int32_t side = axis == 0 ? first.resolutionX : first.resolutionY;
            BigFloat oldCorner(kPrecision);
            mpfr_mul_si(oldCorner.get(), oldWidth.get(), pel, MPFR_RNDN);
            mpfr_div_si(oldCorner.get(), oldCorner.get(), side, MPFR_RNDN);
            mpfr_add(oldCorner.get(), oldCorner.get(), exact(before[2 * axis]).get(), MPFR_RNDN);
            BigFloat newCorner(kPrecision);
            mpfr_mul_si(newCorner.get(), newWidth.get(), pel, MPFR_RNDN);
            mpfr_div_si(newCorner.get(), newCorner.get(), side, MPFR_RNDN);
            mpfr_add(newCorner.get(), newCorner.get(), exact(after[2 * axis]).get(), MPFR_RNDN);
            BigFloat moved(kPrecision);
            mpfr_sub(moved.get(), newCorner.get(), oldCorner.get(), MPFR_RNDN);
            mpfr_div(moved.get(), moved.get(), newWidth.get(), MPFR_RNDN);
            EXPECT_LT(std::fabs(mpfr_get_d(moved.get(), MPFR_RNDN)) * side, tolerance) << "turn " << turn;
        }

        const std::optional<ViewPixelCount> counts = ViewPixelCount::of(exactViewOf(shown));
        ASSERT_TRUE(counts) << "turn " << turn << ": " << after[0] << " … " << after[1];
        std::set<IterationCount> seen;
        for (std::int32_t y = 0; y < first.resolutionY; ++y)
            for (std::int32_t x = 0; x < first.resolutionX; ++x)
                seen.insert((*counts)(x, y));
        EXPECT_GE(seen.size(), kCountFloor) << "turn " << turn << ": " << after[0] << " … " << after[1];
        texts.push_back(after);
        pictures.push_back(picturePels(frame));
    }
    EXPECT_TRUE(needsDeepCounting(exactViewOf(*window.shownRecord())));

    for (int back = 1; back <= 3; ++back) {
        ASSERT_TRUE(choose(frame, IDM_POPUP_BACK, 120000));
        const std::size_t entry = texts.size() - 1 - static_cast<std::size_t>(back);
        EXPECT_EQ(textsOf(*window.shownRecord()), texts[entry]) << "back " << back;
        EXPECT_EQ(picturePels(frame), pictures[entry]) << "back " << back;
    }
    closeAndExpectExit(0);
}

// Zoom out of a deep view of width 1e-25 around i: exactly twice the
// texts' width on both axes around the same centre, the picture's size
// and limit kept; and a second Zoom out again twice that.
TEST_F(DeepInPlaceZoomTest, ZoomOutOfADeepViewDoublesTheTextsExactly)
{
    MandelbrotParams deep = deepRecord("-0.00000000000000000000000004", "0.00000000000000000000000006",
                                       "0.99999999999999999999999996", "1.00000000000000000000000006", 400, 60);
    deep.resolutionY = 50;
    const HWND frame = start(deep);
    MandelbrotWindow& window = windowOf(frame);
    std::array<std::string, 4> before = textsOf(deep);
    for (int zoom = 1; zoom <= 2; ++zoom) {
        ASSERT_TRUE(choose(frame, IDM_POPUP_ZOOM_OUT, 120000));
        const MandelbrotParams& shown = *window.shownRecord();
        const std::array<std::string, 4> after = textsOf(shown);
        for (std::size_t axis = 0; axis < 2; ++axis) {
            // Both widths from decimal texts read at kPrecision bits: equal
            // but for the reading's rounding.
            BigFloat error = difference(after[2 * axis + 1], after[2 * axis]);
            const BigFloat width = difference(before[2 * axis + 1], before[2 * axis]);
            BigFloat twice = width;
            mpfr_mul_2ui(twice.get(), twice.get(), 1, MPFR_RNDN);
            mpfr_sub(error.get(), error.get(), twice.get(), MPFR_RNDN);
            mpfr_div(error.get(), error.get(), width.get(), MPFR_RNDN);
            EXPECT_LT(std::fabs(mpfr_get_d(error.get(), MPFR_RNDN)), std::ldexp(1.0, -400))
                << "zoom " << zoom << ": " << after[2 * axis] << " … " << after[2 * axis + 1];
            BigFloat moved(kPrecision);
            mpfr_add(moved.get(), exact(after[2 * axis]).get(), exact(after[2 * axis + 1]).get(), MPFR_RNDN);
            mpfr_sub(moved.get(), moved.get(), exact(before[2 * axis]).get(), MPFR_RNDN);
            mpfr_sub(moved.get(), moved.get(), exact(before[2 * axis + 1]).get(), MPFR_RNDN);
            mpfr_div(moved.get(), moved.get(), width.get(), MPFR_RNDN);
            EXPECT_LT(std::fabs(mpfr_get_d(moved.get(), MPFR_RNDN)), std::ldexp(1.0, -400)) << "zoom " << zoom;
        }
        EXPECT_EQ(shown.resolutionX, deep.resolutionX);
        EXPECT_EQ(shown.iterations, deep.iterations);
        EXPECT_TRUE(needsDeepCounting(exactViewOf(shown)));
        before = after;
    }
    closeAndExpectExit(0);
}

// The text with its last digit changed by one.
std::string lastDigitChanged(std::string text)
{
    const std::size_t last = text.find_last_of("0123456789");
    text[last] = text[last] == '9' ? '8' : static_cast<char>(text[last] + 1);
    return text;
}

// How a zoom wrote the texts of a deep view near the real axis's zero.
enum class DeepZoom { Wheel, Box };

struct EditCase {
    const char* name;
    DeepZoom zoom;
};

class DeepZoomedFieldTest : public DeepInPlaceZoomTest, public testing::WithParamInterface<EditCase> {};

// A view of width 1e-35 around i, its real bounds near 1e-36 in magnitude,
// zoomed by the wheel (then "Parameters…") or by a box (then the new
// window's dialog): the dialog's xMin field shows the zoom's text in plain
// decimals (a text with an exponent would show as the 15 decimals of its
// long double, all zeros), and that text edited by one digit is accepted
// on OK and kept as the record's exact text, the long double bound its
// reading.
TEST_P(DeepZoomedFieldTest, AnEditedZoomTextIsAccepted)
{
    const MandelbrotParams deep =
        deepRecord("-0.000000000000000000000000000000000004", "0.000000000000000000000000000000000006",
                   "0.999999999999999999999999999999999996", "1.000000000000000000000000000000000006", 300, 40);
    HWND frame = start(deep);
    if (GetParam().zoom == DeepZoom::Wheel) {
        ASSERT_TRUE(driver->ctrlWheel(clientOf(frame), 10, 30, 1));
        ASSERT_TRUE(waitFinished(frame, 120000));
        ASSERT_TRUE(driver->contextMenu(clientOf(frame)));
        ASSERT_TRUE(driver->choosePopupItem(IDM_POPUP_PARAMETERS));
    } else {
        driver->doubleClick(clientOf(frame), 10, 10);
        driver->pointerMove(clientOf(frame), 25, 30);
        driver->click(clientOf(frame), 25, 30);
    }
    ASSERT_TRUE(driver->waitDialog("Mandelbrotmenge", 30000));
    const std::string written = driver->controlText(IDC_MB_X_MIN);
    EXPECT_EQ(written.find_first_of("eE"), std::string::npos) << written;
    // The zoom's bound itself, not the zero its 15 decimals show.
    const BigFloat bound = exact(written);
    EXPECT_FALSE(mpfr_zero_p(bound.get())) << written;
    EXPECT_LT(mpfr_cmp(exact(deep.xMinText).get(), bound.get()), 0) << written;
    EXPECT_LT(mpfr_cmp(bound.get(), exact(deep.xMaxText).get()), 0) << written;
    const std::string edited = lastDigitChanged(written);
    driver->type(IDC_MB_X_MIN, edited);
    driver->focus(IDC_MB_Y_MIN);
    driver->press(DID_OK);
    ASSERT_TRUE(driver->noDialog()) << written << " edited to " << edited << " was refused";
    frame = plotFrames().front();
    ASSERT_TRUE(waitFinished(frame, 120000));
    const MandelbrotParams& shown = *windowOf(frame).shownRecord();
    EXPECT_EQ(shown.xMinText, edited);
    long double value = 0.0L;
    ASSERT_TRUE(readRealText(edited, value));
    EXPECT_EQ(shown.xMin, value);
    EXPECT_TRUE(needsDeepCounting(exactViewOf(shown)));
    closeAndExpectExit(0);
}

INSTANTIATE_TEST_SUITE_P(Zooms, DeepZoomedFieldTest,
                         testing::Values(EditCase{"Wheel", DeepZoom::Wheel}, EditCase{"Box", DeepZoom::Box}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
