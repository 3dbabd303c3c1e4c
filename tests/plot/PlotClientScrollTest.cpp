// Painting, scrolling and fitting a finished picture: the client window
// procedure against a 200 x 200 test pattern.
#include <gtest/gtest.h>

#include "platform/input/InputRouter.h"
#include "platform/win/WinApi.h"
#include "plot/UserMessages.h"
#include "support/AppFixture.h"

namespace {

// Drives the window procedure of a finished plot window with real resizes and scroll messages,
// then compares the outcome pel by pel with the formula that drew the picture. The fixture starts
// the application and waits for the picture before each test body, and closes it again afterwards.
// Tests change the window through the driver or through send(), then read the positions and
// fractions from view(). showsPicture() ties the two together: it takes the offset from the view
// and expects the surface to match it. The scroll range is 200 minus the client size, so the tests
// compute limits from the current client instead of fixed numbers.
constexpr ULONG BLACK = 0x000000;
constexpr ULONG WHITE = 0xFFFFFF;

class PlotClientTest : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        startApp();
        // A failed ASSERT here skips the test body, but TearDown still runs, so the application is
        // closed even if no frame was opened.
        frame = openPattern(TestPatternParams{});
        ASSERT_NE(frame, NULLHANDLE);
        ASSERT_TRUE(waitFinished(frame));
    }

    void TearDown() override
    {
        closeAndExpectExit(0);
        AppFixture::TearDown();
    }

    // Packs the second parameter as PM scroll bars do: position or amount in the low short,
    // command in the high one. The message goes straight to the client, bypassing the bar, and the
    // window procedure's reply comes back as a signed number.
    LONG send(ULONG msg, USHORT command, SHORT argument)
    {
        return static_cast<LONG>(LONGFROMMR(WinSendMsg(clientOf(frame), msg, nullptr, MPFROM2SHORT(argument, command))));
    }

    // Looks the view up anew on each call and returns the live object, so values read after a
    // message are the current ones. It needs an open frame.
    PlotView& view() { return *plotOf(frame)->view; }

    // True when the client shows the picture scrolled by the view's positions.
    bool showsPicture()
    {
        // Pending messages may still repaint or resize the client, so the size and pels are read
        // only after the queue has drained.
        driver->waitIdle();
        SIZEL size = clientSize(frame);
        for (LONG y = 0; y < size.cy; ++y) {
            for (LONG x = 0; x < size.cx; ++x) {
                // Client pel (x, y) shows picture pel (x + horzPos, y + vertPos): with positions 3
                // and 1, client pel (0, 0) shows picture pel (3, 1).
                bool set = TestPatternWindow::patternPel(x + view().horzPos, y + view().vertPos);
                if (clientSurfacePel(frame, x, y) != (set ? BLACK : WHITE)) {
                    ADD_FAILURE() << "client pel (" << x << ", " << y << ") is " << std::hex
                                  << clientSurfacePel(frame, x, y) << " scrolled by " << std::dec << view().horzPos
                                  << ", " << view().vertPos;
                    // Stops at the first wrong pel; a picture shifted by one would otherwise
                    // report thousands of failures.
                    return false;
                }
            }
        }
        return true;
    }

    HWND frame = NULLHANDLE;
};

TEST_F(PlotClientTest, SmallerClientShowsBothScrollBarsAndThePicture)
{
    SIZEL size = clientSize(frame);
    EXPECT_LT(size.cx, 200);
    EXPECT_LT(size.cy, 200);
    EXPECT_TRUE(barShown(frame, FID_HORZSCROLL));
    EXPECT_TRUE(barShown(frame, FID_VERTSCROLL));
    HWND vbar = WinWindowFromID(frame, FID_VERTSCROLL);
    // The reply holds the first position in the low short and the last in the high one, so one
    // comparison covers both. A client 150 pels high gives 0 and 50.
    EXPECT_EQ(LONGFROMMR(WinSendMsg(vbar, SBM_QUERYRANGE, nullptr, nullptr)),
              LONGFROMMP(MPFROM2SHORT(0, 200 - size.cy)));
    EXPECT_TRUE(showsPicture());
}

TEST_F(PlotClientTest, LineDownShowsOneMoreRowOfTheTop)
{
    SIZEL size = clientSize(frame);
    ASSERT_TRUE(driver->scroll(frame, FID_VERTSCROLL, SB_LINEDOWN, 0));
    EXPECT_EQ(view().vertPos, 1);
    HWND vbar = WinWindowFromID(frame, FID_VERTSCROLL);
    EXPECT_EQ(SHORT1FROMMR(WinSendMsg(vbar, SBM_QUERYPOS, nullptr, nullptr)), 1);
    EXPECT_TRUE(showsPicture());
    // At position 1 the client's last row shows picture row size.cy. For a client 150 high that is
    // row 150, just outside the rows 0 to 149 shown before.
    bool topRowSet = TestPatternWindow::patternPel(0, size.cy);
    EXPECT_EQ(clientSurfacePel(frame, 0, size.cy - 1), topRowSet ? BLACK : WHITE);
}

TEST_F(PlotClientTest, EnlargingPastThePictureSnapsBackAndDropsTheBars)
{
    // The sizes are those of the frame. The client is held at the picture's 200 x 200, which
    // leaves a scroll range of 0 in both directions and thus no bars and positions of 0.
    ASSERT_TRUE(driver->resize(frame, 400, 400));
    SIZEL size = clientSize(frame);
    EXPECT_EQ(size.cx, 200);
    EXPECT_EQ(size.cy, 200);
    EXPECT_FALSE(barShown(frame, FID_HORZSCROLL));
    EXPECT_FALSE(barShown(frame, FID_VERTSCROLL));
    EXPECT_EQ(view().horzPos, 0);
    EXPECT_EQ(view().vertPos, 0);
    EXPECT_TRUE(showsPicture());
}

// A frame the user enlarges past its picture by dragging a corner snaps
// back to the picture with the edges the user did not drag where they
// were: only the dragged edges move.
TEST_F(PlotClientTest, EnlargingByACornerKeepsTheOtherEdges)
{
    constexpr LONG GROW = 100;
    struct Corner {
        const char* what;
        // The edges dragged: left (else right), bottom (else top).
        bool left;
        bool bottom;
    };
    const Corner corners[] = {
        {"bottom right", false, true},
        {"top right", false, false},
        {"bottom left", true, true},
        {"top left", true, false},
    };
    for (const Corner& c : corners) {
        SCOPED_TRACE(c.what);
        // Each corner starts again from a frame too small for the picture, as the previous pass
        // left it snapped to full size.
        ASSERT_TRUE(driver->resize(frame, 150, 150));
        const SWP before = framePos(frame);
        // Dragging the left or bottom edge moves the origin by GROW and adds GROW to the size, so
        // the opposite edge stays: x - 100 + cx + 100 = x + cx. For the right or top edge only the
        // size grows.
        ASSERT_TRUE(InputRouter::placeFrame(frame, c.left ? before.x - GROW : before.x,
                                            c.bottom ? before.y - GROW : before.y, before.cx + GROW, before.cy + GROW));
        driver->waitIdle();
        const SWP after = framePos(frame);
        // Without a snap the undragged edges would stay put anyway, and the edge checks below
        // would prove nothing.
        ASSERT_LT(after.cx, before.cx + GROW) << "the frame did not snap back to its picture";
        ASSERT_LT(after.cy, before.cy + GROW) << "the frame did not snap back to its picture";
        if (c.left)
            EXPECT_EQ(after.x + after.cx, before.x + before.cx) << "the right edge moved";
        else
            EXPECT_EQ(after.x, before.x) << "the left edge moved";
        if (c.bottom)
            EXPECT_EQ(after.y + after.cy, before.y + before.cy) << "the top edge moved";
        else
            EXPECT_EQ(after.y, before.y) << "the bottom edge moved";
    }
}

TEST_F(PlotClientTest, EnlargingOneDirectionDropsOnlyThatBar)
{
    // The frame's height of 200 includes its title bar and borders, so the client stays shorter
    // than the picture and keeps its vertical bar.
    ASSERT_TRUE(driver->resize(frame, 400, 200));
    SIZEL size = clientSize(frame);
    EXPECT_EQ(size.cx, 200);
    EXPECT_LT(size.cy, 200);
    EXPECT_FALSE(barShown(frame, FID_HORZSCROLL));
    EXPECT_TRUE(barShown(frame, FID_VERTSCROLL));
    // Passing the current height narrows the frame alone, so the horizontal bar's return is due to
    // the width.
    ASSERT_TRUE(driver->resize(frame, 150, framePos(frame).cy));
    EXPECT_LT(clientSize(frame).cx, 200);
    EXPECT_TRUE(barShown(frame, FID_HORZSCROLL));
    EXPECT_TRUE(showsPicture());
}

TEST_F(PlotClientTest, FractionKeepsTheRelativePositionOnResize)
{
    // The slider goes to the end of the range, fraction 1. Narrowing the client enlarges the
    // range, and the position must follow to the new end: from a client of 150 to one of 130,
    // position 50 becomes 70. A position kept in pels would stay at 50.
    LONG range = 200 - clientSize(frame).cx;
    send(WM_HSCROLL, SB_SLIDERPOSITION, static_cast<SHORT>(range));
    EXPECT_FLOAT_EQ(view().horzFraction, 1.0f);
    ASSERT_TRUE(driver->resize(frame, framePos(frame).cx - 20, framePos(frame).cy));
    EXPECT_EQ(view().horzPos, 200 - clientSize(frame).cx);
    EXPECT_TRUE(showsPicture());
}

struct ScrollCase {
    const char* name;
    bool horizontal;
    // A negative value counts back from the range, which is known only once the window is open.
    SHORT start;     // position set with the slider first
    USHORT command;
    SHORT argument;  // slider position or amount
    // The window procedure's reply. Commands 17 to 20 on their own bar return the pels really
    // moved: 10 asked with 4 left gives 4. Line and page commands return 1 if they moved and 0 at
    // the end.
    LONG result;
    LONG position;   // afterwards; -1 stands for the range (picture minus client)
};

// Adds the parameter through the interface class because PlotClientTest already brings the gtest
// base; each row gets its own application and window.
class PlotScrollTableTest : public PlotClientTest, public ::testing::WithParamInterface<ScrollCase> {};

TEST_P(PlotScrollTableTest, CommandGivesItsResultAndPosition)
{
    const ScrollCase& c = GetParam();
    ULONG msg = c.horizontal ? WM_HSCROLL : WM_VSCROLL;
    SIZEL size = clientSize(frame);
    LONG range = 200 - (c.horizontal ? size.cx : size.cy);
    // With a range of 50, -1 gives 50 and -5 gives 46.
    SHORT start = c.start < 0 ? static_cast<SHORT>(range + 1 + c.start) : c.start;
    send(msg, SB_SLIDERPOSITION, start);
    // A reference, not a copy: the later loads must see what the command changed.
    const std::atomic<std::int32_t>& pos = c.horizontal ? view().horzPos : view().vertPos;
    ASSERT_EQ(pos.load(), start);
    EXPECT_EQ(send(msg, c.command, c.argument), c.result);
    EXPECT_EQ(pos.load(), c.position < 0 ? range + 1 + c.position : c.position);
    HWND bar = WinWindowFromID(frame, c.horizontal ? FID_HORZSCROLL : FID_VERTSCROLL);
    // Leaves the line and page commands that moved something: for these the bar's slider must
    // agree with the view's position.
    if (c.result != 0 && c.command != SB_SLIDERTRACK && c.command != SB_SLIDERPOSITION && c.command < 8) {
        EXPECT_EQ(static_cast<LONG>(SHORT1FROMMR(WinSendMsg(bar, SBM_QUERYPOS, nullptr, nullptr))), pos.load());
    }
    EXPECT_TRUE(showsPicture());
}

// Negative start and position values count back from the range: -1 is the
// range itself, -5 four below it.
INSTANTIATE_TEST_SUITE_P(
    CommandTable, PlotScrollTableTest,
    ::testing::Values(ScrollCase{"LineLeftAtZero", true, 0, 1, 0, 0, 0},
                      ScrollCase{"LineLeft", true, 3, 1, 0, 1, 2},
                      ScrollCase{"LineRight", true, 0, 2, 0, 1, 1},
                      ScrollCase{"LineRightAtEnd", true, -1, 2, 0, 0, -1},
                      ScrollCase{"PageLeftAtZero", true, 0, 3, 0, 0, 0},
                      ScrollCase{"PageLeftToZero", true, -1, 3, 0, 1, 0},
                      ScrollCase{"PageRightToEnd", true, 0, 4, 0, 1, -1},
                      ScrollCase{"PageRightAtEnd", true, -1, 4, 0, 0, -1},
                      ScrollCase{"SliderTrack", true, 0, 5, 7, 1, 7},
                      ScrollCase{"SliderPosition", true, 0, 6, 9, 1, 9},
                      ScrollCase{"EndScroll", true, 5, 7, 0, 0, 5},
                      ScrollCase{"RightByFourLeft", true, -5, 17, 10, 4, -1},
                      ScrollCase{"RightByAtEnd", true, -1, 17, 10, 0, -1},
                      ScrollCase{"LeftByTen", true, 15, 18, 10, 10, 5},
                      ScrollCase{"LeftByClamped", true, 4, 18, 10, 4, 0},
                      ScrollCase{"LeftByAtZero", true, 0, 18, 10, 0, 0},
                      ScrollCase{"OtherCommand", true, 5, 99, 0, 1, 5},
                      ScrollCase{"LineUpAtZero", false, 0, 1, 0, 0, 0},
                      ScrollCase{"LineDown", false, 0, 2, 0, 1, 1},
                      ScrollCase{"LineDownAtEnd", false, -1, 2, 0, 0, -1},
                      ScrollCase{"PageDown", false, 0, 4, 0, 1, -1},
                      ScrollCase{"PageUp", false, -1, 3, 0, 1, 0},
                      ScrollCase{"DownByFourLeft", false, -5, 20, 10, 4, -1},
                      ScrollCase{"UpByTen", false, 12, 19, 10, 10, 2},
                      ScrollCase{"UpByAtZero", false, 0, 19, 10, 0, 0},
                      ScrollCase{"HorizontalCommandOnVerticalBar", false, 5, 17, 10, 1, 5}),
    [](const auto& info) { return std::string(info.param.name); });

// The position is taken as sent, even past the range, while the fraction stops at 1. The picture
// is not compared here, since rows from 500 on lie outside its 200.
TEST_F(PlotClientTest, SliderBeyondTheRangeStoresFractionOne)
{
    send(WM_VSCROLL, SB_SLIDERPOSITION, 500);
    EXPECT_EQ(view().vertPos, 500);
    EXPECT_FLOAT_EQ(view().vertFraction, 1.0f);
}

}  // namespace
