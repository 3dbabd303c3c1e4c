// Where plot windows go inside the main window: new ones cascade instead of
// opening on top of each other, and the Window menu lists the open ones,
// brings a chosen one forward and tiles or cascades them all.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/win/FrameRulers.h"
#include "platform/win/WinApi.h"
#include "resources/dlg.h"
#include "shell/WindowArrangement.h"
#include "support/AppFixture.h"

namespace {

// One cascade step: a title bar and a sizing border of the desktop.
constexpr LONG STEP = 24;

// A picture far larger than the main window's client.
const TestPatternParams kLargePicture{.width = 2000, .height = 2000};

class WindowPlacementTest : public AppFixture {
protected:
    HWND open(const TestPatternParams& params = {})
    {
        HWND frame = openPattern(params);
        EXPECT_NE(frame, NULLHANDLE);
        EXPECT_TRUE(waitFinished(frame));
        return frame;
    }
    static RECTL rectOf(const SWP& swp) { return RECTL{swp.x, swp.y, swp.x + swp.cx, swp.y + swp.cy}; }
    static bool overlap(const RECTL& a, const RECTL& b)
    {
        return a.xLeft < b.xRight && b.xLeft < a.xRight && a.yBottom < b.yTop && b.yBottom < a.yTop;
    }
    // Makes the main window's client CX x CY pels, its frame's lower-left
    // corner where it is.
    void resizeMainClient(LONG cx, LONG cy)
    {
        const SWP frame = framePos(driver->mainFrame());
        RECTL client{};
        WinQueryWindowRect(driver->mainClient(), &client);
        ASSERT_TRUE(WinSetWindowPos(driver->mainFrame(), NULLHANDLE, 0, 0, frame.cx - client.xRight + cx,
                                    frame.cy - client.yTop + cy, SWP_SIZE));
        WinQueryWindowRect(driver->mainClient(), &client);
        ASSERT_EQ(std::vector<LONG>({client.xRight, client.yTop}), std::vector<LONG>({cx, cy}));
    }
    // The items of the Window menu: id and text, in their order.
    std::vector<std::pair<USHORT, std::string>> windowMenu()
    {
        driver->waitIdle();
        HWND bar = WinWindowFromID(driver->mainFrame(), FID_MENU);
        MENUITEM item{};
        WinSendMsg(bar, MM_QUERYITEM, MPFROM2SHORT(IDM_WINDOW, FALSE), MPFROMP(&item));
        std::vector<std::pair<USHORT, std::string>> items;
        SHORT count = SHORT1FROMMR(WinSendMsg(item.hwndSubMenu, MM_QUERYITEMCOUNT, nullptr, nullptr));
        for (SHORT i = 0; i < count; ++i) {
            USHORT id = SHORT1FROMMR(WinSendMsg(item.hwndSubMenu, MM_ITEMIDFROMPOSITION, MPFROMSHORT(i), nullptr));
            char text[100] = "";
            WinSendMsg(item.hwndSubMenu, MM_QUERYITEMTEXT, MPFROM2SHORT(id, sizeof text), MPFROMP(text));
            items.emplace_back(id, text);
        }
        return items;
    }
};

// Each new window opens one step right of and below the one before; a
// place given up (the window closed) is taken again by the next one.
TEST_F(WindowPlacementTest, NewWindowsCascade)
{
    startApp();
    const HWND first = open();
    const HWND second = open();
    const HWND third = open();
    const POINTL expected[] = {{100, 100}, {100 + STEP, 100 - STEP}, {100 + 2 * STEP, 100 - 2 * STEP}};
    const HWND frames[] = {first, second, third};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(framePos(frames[i]).x, expected[i].x) << "window " << i;
        EXPECT_EQ(framePos(frames[i]).y, expected[i].y) << "window " << i;
    }
    driver->closeFrame(second);
    ASSERT_TRUE(driver->waitFor([&] { return plotFrames().size() == 2; }, 30000));
    const HWND fourth = open();
    EXPECT_EQ(framePos(fourth).x, expected[1].x);
    EXPECT_EQ(framePos(fourth).y, expected[1].y);
    closeAndExpectExit(0);
}

struct SmallClientCase {
    const char* name;
    SIZEL client;
    POINTL at;
};

// Where the 200 x 200 window fits at its place, it opens there; in a client
// too low or too narrow for it, it moves down or left just so far that its
// title bar lies in the client, and in one lower than the window its top is
// at the client's top and the rest reaches below.
TEST_F(WindowPlacementTest, NewWindowsKeepTheirTitleBarInTheClient)
{
    const SmallClientCase cases[] = {
        {"fits", {600, 400}, {100, 100}},  {"fits exactly", {300, 300}, {100, 100}},
        {"low", {600, 250}, {100, 50}},    {"lower than the window", {600, 150}, {100, -50}},
        {"narrow", {250, 400}, {50, 100}}, {"narrower than the window", {150, 400}, {0, 100}},
    };
    startApp();
    for (const SmallClientCase& row : cases) {
        SCOPED_TRACE(row.name);
        resizeMainClient(row.client.cx, row.client.cy);
        const HWND frame = open();
        const SWP swp = framePos(frame);
        EXPECT_EQ(std::vector<LONG>({swp.x, swp.y, swp.cx, swp.cy}), std::vector<LONG>({row.at.x, row.at.y, 200, 200}));
        driver->closeFrame(frame);
        ASSERT_TRUE(driver->waitFor([&] { return plotFrames().empty(); }, 30000));
    }
    closeAndExpectExit(0);
}

// In a low client the next window still steps to the right, its title bar
// beside the first one's.
TEST_F(WindowPlacementTest, CascadeInALowClientStepsRight)
{
    startApp();
    resizeMainClient(600, 250);
    const HWND first = open();
    const HWND second = open();
    EXPECT_EQ(std::vector<LONG>({framePos(first).x, framePos(first).y}), std::vector<LONG>({100, 50}));
    EXPECT_EQ(std::vector<LONG>({framePos(second).x, framePos(second).y}), std::vector<LONG>({100 + STEP, 50}));
    closeAndExpectExit(0);
}

struct CascadeCase {
    const char* name;
    POINTL from;
    POINTL next;
};

void PrintTo(const CascadeCase& row, std::ostream* out)
{
    *out << row.name;
}

class CascadePlaceTest : public ::testing::TestWithParam<CascadeCase> {};

// In a client of 600 x 400 a 200 x 200 window steps right and down; at the
// bottom it starts again at the top, at the right edge from the left too.
TEST_P(CascadePlaceTest, NextPlace)
{
    const CascadeCase& row = GetParam();
    POINTL next = WindowArrangement::nextCascadePlace(row.from, 200, 200, SIZEL{600, 400});
    EXPECT_EQ(next.x, row.next.x);
    EXPECT_EQ(next.y, row.next.y);
}

INSTANTIATE_TEST_SUITE_P(Places, CascadePlaceTest,
                         ::testing::Values(CascadeCase{"Step", {100, 100}, {100 + STEP, 100 - STEP}},
                                           CascadeCase{"LastRow", {100, STEP}, {100 + STEP, 0}},
                                           CascadeCase{"BelowTheBottom", {100, STEP - 1}, {100 + STEP, 200}},
                                           CascadeCase{"PastTheRightEdge", {400 - STEP + 1, 100}, {0, 200}}),
                         [](const auto& info) { return std::string(info.param.name); });

// The Window menu lists the open windows in the order they opened and
// follows them as they open and close.
TEST_F(WindowPlacementTest, WindowMenuListsTheOpenWindows)
{
    startApp();
    using Items = std::vector<std::pair<USHORT, std::string>>;
    EXPECT_EQ(windowMenu(), (Items{{IDM_TILE, "~Tile"}, {IDM_CASCADE, "~Cascade"}}));
    const HWND first = open();
    open();
    EXPECT_EQ(windowMenu(),
              (Items{{IDM_TILE, "~Tile"},
                     {IDM_CASCADE, "~Cascade"},
                     {IDM_WINDOW_LIST - 1, ""},
                     {IDM_WINDOW_LIST, "~1 TestPattern"},
                     {IDM_WINDOW_LIST + 1, "~2 TestPattern"}}));
    driver->closeFrame(first);
    ASSERT_TRUE(driver->waitFor([&] { return plotFrames().size() == 1; }, 30000));
    EXPECT_EQ(windowMenu(),
              (Items{{IDM_TILE, "~Tile"},
                     {IDM_CASCADE, "~Cascade"},
                     {IDM_WINDOW_LIST - 1, ""},
                     {IDM_WINDOW_LIST, "~1 TestPattern"}}));
    driver->closeFrame(plotFrames().front());
    ASSERT_TRUE(driver->waitFor([&] { return plotFrames().empty(); }, 30000));
    EXPECT_EQ(windowMenu(), (Items{{IDM_TILE, "~Tile"}, {IDM_CASCADE, "~Cascade"}}));
    closeAndExpectExit(0);
}

// Choosing a listed window brings it to the top, active, with the keyboard
// on its client; a minimised one is restored to where it was.
TEST_F(WindowPlacementTest, ChoosingAListedWindowActivatesIt)
{
    startApp();
    const HWND first = open();
    const HWND second = open();
    ASSERT_TRUE(WinSetWindowPos(first, NULLHANDLE, 0, 0, 0, 0, SWP_MINIMIZE));
    ASSERT_EQ(WinQueryActiveWindow(driver->mainClient()), second);
    ASSERT_TRUE(driver->menu(IDM_WINDOW_LIST));
    EXPECT_EQ(WinQueryActiveWindow(driver->mainClient()), first);
    EXPECT_EQ(plotFrames().front(), first);
    EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), clientOf(first));
    EXPECT_FALSE(framePos(first).fl & SWP_MINIMIZE);
    EXPECT_EQ(framePos(first).x, 100);
    EXPECT_EQ(framePos(first).y, 100);
    closeAndExpectExit(0);
}

// Tile shares the client out among the windows not minimised, in a grid
// above the minimised ones, oldest first from the top left: each window
// at the top left corner of its cell and no larger than the cell (a plot
// window is never larger than its picture); the minimised one stays so.
TEST_F(WindowPlacementTest, TileSharesTheClient)
{
    startApp();
    std::vector<HWND> frames;
    for (int i = 0; i < 4; ++i)
        frames.push_back(open());
    ASSERT_TRUE(WinSetWindowPos(frames[3], NULLHANDLE, 0, 0, 0, 0, SWP_MINIMIZE));
    ASSERT_TRUE(WinSetWindowPos(frames[1], NULLHANDLE, 0, 0, 0, 0, SWP_MAXIMIZE));
    ASSERT_TRUE(driver->menu(IDM_TILE));
    const SWP icon = framePos(frames[3]);
    EXPECT_TRUE(icon.fl & SWP_MINIMIZE);
    RECTL area{};
    WinQueryWindowRect(driver->mainClient(), &area);
    // Three windows: two columns, two rows.
    const LONG band = icon.y + icon.cy;
    const LONG cellCx = area.xRight / 2;
    const LONG cellCy = (area.yTop - band) / 2;
    for (int i = 0; i < 3; ++i) {
        SWP swp = framePos(frames[i]);
        EXPECT_FALSE(swp.fl & (SWP_MINIMIZE | SWP_MAXIMIZE)) << "window " << i;
        EXPECT_EQ(swp.x, (i % 2) * cellCx) << "window " << i;
        EXPECT_EQ(swp.y + swp.cy, band + (2 - i / 2) * cellCy) << "window " << i;
        EXPECT_LE(swp.cx, cellCx);
        EXPECT_LE(swp.cy, cellCy);
        for (int j = 0; j < i; ++j)
            EXPECT_FALSE(overlap(rectOf(swp), rectOf(framePos(frames[j])))) << "windows " << j << " and " << i;
    }
    closeAndExpectExit(0);
}

// A window smaller than its picture takes its whole cell.
TEST_F(WindowPlacementTest, TileGivesALargePictureItsCell)
{
    startApp();
    const HWND frame = open(kLargePicture);
    ASSERT_TRUE(driver->menu(IDM_TILE));
    RECTL area{};
    WinQueryWindowRect(driver->mainClient(), &area);
    const SWP swp = framePos(frame);
    EXPECT_EQ(std::vector<LONG>({swp.x, swp.y, swp.cx, swp.cy}), std::vector<LONG>({0, 0, area.xRight, area.yTop}));
    closeAndExpectExit(0);
}

// The rulers the view shows beside a frame (its room, left and below) stay
// inside the frame's cell; a frame without them takes the whole cell.
TEST_F(WindowPlacementTest, TileLeavesTheRulersRoomInTheCell)
{
    startApp();
    const SIZEL rooms[] = {{40, 30}, {0, 0}};
    std::vector<HWND> frames;
    TestPatternParams large;
    large.width = 2000;
    large.height = 2000;
    for (const SIZEL& room : rooms) {
        frames.push_back(openPattern(large));
        ASSERT_TRUE(waitFinished(frames.back()));
        ASSERT_TRUE(WinSetRulerRoom(frames.back(), room.cx, room.cy));
    }
    ASSERT_TRUE(driver->menu(IDM_TILE));
    RECTL area{};
    WinQueryWindowRect(driver->mainClient(), &area);
    const LONG cellCx = area.xRight / 2;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "window " << i);
        const SWP swp = framePos(frames[i]);
        const SIZEL room = rooms[i];
        // As shown: the rulers' room right of the frame's left edge and below it.
        const RECTL shown{swp.x, swp.y - room.cy, swp.x + swp.cx + room.cx, swp.y + swp.cy};
        EXPECT_EQ(std::vector<LONG>({shown.xLeft, shown.yBottom, shown.xRight, shown.yTop}),
                  std::vector<LONG>({static_cast<LONG>(i) * cellCx, 0, static_cast<LONG>(i + 1) * cellCx, area.yTop}));
    }
    closeAndExpectExit(0);
}

// Cascade starts again at the top left corner for a window that would
// leave the client with the rulers' room beside it.
TEST_F(WindowPlacementTest, CascadeCountsTheRulersRoom)
{
    struct Case {
        SIZEL room;
        LONG offset;
    };
    const Case cases[] = {{{0, 0}, STEP}, {{40, 0}, 0}, {{0, 40}, 0}};
    startApp();
    TestPatternParams large;
    large.width = 2000;
    large.height = 2000;
    std::vector<HWND> frames;
    for (int i = 0; i < 2; ++i) {
        frames.push_back(openPattern(large));
        ASSERT_TRUE(waitFinished(frames.back()));
        ASSERT_TRUE(WinSetWindowPos(frames.back(), NULLHANDLE, 0, 0, 300, 200, SWP_SIZE));
    }
    // Room for the second window one step on, with 20 pels to spare.
    resizeMainClient(STEP + 300 + 20, STEP + 200 + 20);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "room " << c.room.cx << " x " << c.room.cy);
        ASSERT_TRUE(WinSetRulerRoom(frames[1], c.room.cx, c.room.cy));
        ASSERT_TRUE(driver->menu(IDM_CASCADE));
        const SWP swp = framePos(frames[1]);
        EXPECT_EQ(std::vector<LONG>({swp.x, swp.y + swp.cy}),
                  std::vector<LONG>({c.offset, STEP + 200 + 20 - c.offset}));
        EXPECT_LE(swp.x + swp.cx + c.room.cx, STEP + 300 + 20);
        EXPECT_GE(swp.y - c.room.cy, 0);
    }
    closeAndExpectExit(0);
}

// Cascade stacks the windows one step apart from the top left corner, each
// keeping its size, the newest on top and active.
TEST_F(WindowPlacementTest, CascadeStacksFromTheTopLeft)
{
    startApp();
    std::vector<HWND> frames;
    for (int i = 0; i < 3; ++i)
        frames.push_back(open());
    ASSERT_TRUE(WinSetWindowPos(frames[0], NULLHANDLE, 300, 50, 0, 0, SWP_MOVE));
    ASSERT_TRUE(WinSetWindowPos(frames[0], HWND_TOP, 0, 0, 0, 0, SWP_ZORDER | SWP_ACTIVATE));
    std::vector<SWP> before;
    for (HWND frame : frames)
        before.push_back(framePos(frame));
    ASSERT_TRUE(driver->menu(IDM_CASCADE));
    RECTL area{};
    WinQueryWindowRect(driver->mainClient(), &area);
    for (int i = 0; i < 3; ++i) {
        SWP swp = framePos(frames[i]);
        EXPECT_EQ(swp.x, i * STEP) << "window " << i;
        EXPECT_EQ(swp.y + swp.cy, area.yTop - i * STEP) << "window " << i;
        EXPECT_EQ(swp.cx, before[i].cx);
        EXPECT_EQ(swp.cy, before[i].cy);
    }
    EXPECT_EQ(plotFrames(), (std::vector<HWND>{frames[2], frames[1], frames[0]}));
    EXPECT_EQ(WinQueryActiveWindow(driver->mainClient()), frames[2]);
    EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), clientOf(frames[2]));
    closeAndExpectExit(0);
}

// A window taller than the client is cascaded with its top at the
// client's top, so its title bar stays in reach; the rest reaches below.
TEST_F(WindowPlacementTest, CascadeKeepsATallWindowsTitleBarInTheClient)
{
    startApp();
    const HWND frame = open(kLargePicture);
    RECTL area{};
    WinQueryWindowRect(driver->mainClient(), &area);
    ASSERT_TRUE(WinSetWindowPos(frame, NULLHANDLE, 0, 0, 300, area.yTop + 200, SWP_SIZE));
    ASSERT_TRUE(driver->menu(IDM_CASCADE));
    const SWP swp = framePos(frame);
    EXPECT_EQ(std::vector<LONG>({swp.x, swp.y, swp.cx, swp.cy}), std::vector<LONG>({0, -200, 300, area.yTop + 200}));
    closeAndExpectExit(0);
}

} // namespace
