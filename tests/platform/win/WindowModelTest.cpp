// The window tree, frames and their controls, window data, scroll bars and
// menus, exercised from a test thread with its own message queue.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/win/Desktop.h"
#include "platform/win/ResourceTable.h"
#include "platform/win/WinApi.h"

namespace {

// Builds windows of a plain class on a freshly reset desktop and checks the tree, layout, window
// data, scroll bars and menus through Win calls and messages. SetUp creates the queue, the class
// and a menu resource that the menu tests share; most tests then create a standard frame through
// the fixture's helper. Tests destroy what they create, because TearDown compares the number of
// windows left with the two that remain on an empty desktop. Where the state has no query in use
// here, a test looks into the Desktop object itself.
MRESULT plainProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

class WindowModelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Desktop::instance().reset(1024, 768);
        hab = WinInitialize(0);
        hmq = WinCreateMsgQueue(hab, 0);
        // The 8 is the number of data bytes reserved in a window of this class, the limit that
        // WindowDataNeedsTheClassBytes tests.
        ASSERT_TRUE(WinRegisterClass(hab, "Plain", plainProc, 0, 8));
        // Menu 77 has one entry, 10, whose pull-down holds 11 and 12. The menu tests count on
        // these ids, and the missing-resource test on there being no menu 78.
        ResourceTable::instance().addMenu(
            77, {{10, "~File", MIS_SUBMENU, 0, {{11, "~Save", MIS_TEXT, 0, {}}, {12, "E~xit", MIS_TEXT, 0, {}}}}});
    }
    void TearDown() override
    {
        WinDestroyMsgQueue(hmq);
        ResourceTable::instance().clear();
        std::lock_guard<std::recursive_mutex> guard(Desktop::instance().lock());
        EXPECT_EQ(Desktop::instance().allWindows().size(), 2u) << "a window was left behind";
    }

    // The flags are passed by value because WinCreateStdWindow wants their address. The style is
    // 0, so frames start hidden until a test passes SWP_SHOW.
    HWND frame(ULONG flags, HWND* client, HWND parent = HWND_DESKTOP, ULONG menu = 0)
    {
        return WinCreateStdWindow(parent, 0, &flags, "Plain", "Title", 0, NULLHANDLE, menu, client);
    }

    // A window rectangle is in the window's own coordinates and starts at 0, 0, so its right and
    // top edges are the width and height.
    SIZEL size(HWND hwnd)
    {
        RECTL r{};
        WinQueryWindowRect(hwnd, &r);
        return SIZEL{r.xRight, r.yTop};
    }

    HAB hab = 0;
    HMQ hmq = 0;
};

TEST_F(WindowModelTest, FrameControlsAndClientAtTheBottom)
{
    HWND client;
    HWND f = frame(FCF_TITLEBAR | FCF_SYSMENU | FCF_MINMAX | FCF_SIZEBORDER | FCF_VERTSCROLL | FCF_HORZSCROLL, &client);
    ASSERT_NE(f, NULLHANDLE);
    for (ULONG id : {FID_TITLEBAR, FID_SYSMENU, FID_MINMAX, FID_VERTSCROLL, FID_HORZSCROLL, FID_CLIENT})
        EXPECT_NE(WinWindowFromID(f, id), NULLHANDLE) << std::hex << id;
    // FCF_MENU was not among the flags, so no menu control may exist.
    EXPECT_EQ(WinWindowFromID(f, FID_MENU), NULLHANDLE);
    EXPECT_EQ(WinQueryWindow(f, QW_BOTTOM), client);
    EXPECT_EQ(WinWindowFromID(f, FID_CLIENT), client);
    EXPECT_FALSE(WinIsWindowVisible(f));
    char title[16];
    WinQueryWindowText(f, sizeof title, title);
    EXPECT_STREQ(title, "Title");
    WinDestroyWindow(f);
    // Destroying the frame takes its client along, so the client's handle is no longer valid.
    EXPECT_FALSE(WinIsWindow(hab, client));
}

// WinCalcFrameRect gives the frame for a client size, and the frame laid
// out at that size has exactly that client, with and without scroll bars.
TEST_F(WindowModelTest, CalcFrameRectAgreesWithTheLayout)
{
    HWND client;
    HWND f = frame(FCF_TITLEBAR | FCF_SYSMENU | FCF_SIZEBORDER | FCF_VERTSCROLL | FCF_HORZSCROLL, &client);
    // The passes add up: 0 has both scroll bars, 1 has lost the horizontal one, 2 has lost the
    // vertical one too.
    for (int detached = 0; detached < 3; ++detached) {
        if (detached == 1)
            WinSetParent(WinWindowFromID(f, FID_HORZSCROLL), HWND_OBJECT, FALSE);
        if (detached == 2)
            WinSetParent(WinWindowFromID(f, FID_VERTSCROLL), HWND_OBJECT, FALSE);
        RECTL r{0, 0, 137, 91};
        ASSERT_TRUE(WinCalcFrameRect(f, &r, TRUE));
        WinSetWindowPos(f, NULLHANDLE, 0, 0, r.xRight - r.xLeft, r.yTop - r.yBottom, SWP_SIZE);
        // Moving a bar to another parent changes the set of controls, and this message has the
        // frame lay out those it now holds.
        WinSendMsg(f, WM_UPDATEFRAME, nullptr, nullptr);
        EXPECT_EQ(size(client).cx, 137) << detached;
        EXPECT_EQ(size(client).cy, 91) << detached;
        // With FALSE the calculation runs the other way, from the frame's rectangle back to the
        // client's.
        RECTL back = r;
        ASSERT_TRUE(WinCalcFrameRect(f, &back, FALSE));
        EXPECT_EQ(back.xRight - back.xLeft, 137);
    }
    // Detached bars are children of the object window until attached again.
    HWND bar = 0;
    // Leaves the last child in bar. Either scroll bar will do, since the check below fits both.
    for (HWND hwnd : Desktop::instance().find(HWND_OBJECT)->children)
        bar = hwnd;
    EXPECT_NE(bar, NULLHANDLE);
    WinSetParent(bar, f, FALSE);
    WinSendMsg(f, WM_UPDATEFRAME, nullptr, nullptr);
    // A vertical bar takes width and a horizontal one height, so comparing the sum with 228 works
    // whichever bar was attached.
    EXPECT_LT(size(client).cx + size(client).cy, 137 + 91);
    EXPECT_EQ(WinQueryWindow(f, QW_BOTTOM), client);
    WinDestroyWindow(f);
    // The other bar is still a child of the object window and does not go with the frame; left
    // there, it would fail the count in TearDown.
    HENUM e = WinBeginEnumWindows(HWND_OBJECT);
    while (HWND h = WinGetNextWindow(e))
        WinDestroyWindow(h);
    WinEndEnumWindows(e);
}

TEST_F(WindowModelTest, ZOrderEnumerationAndActiveChild)
{
    HWND parentClient;
    HWND parent = frame(FCF_TITLEBAR, &parentClient);
    std::vector<HWND> frames;
    for (int i = 0; i < 3; ++i) {
        HWND c;
        frames.push_back(frame(FCF_TITLEBAR, &c, parentClient));
        // Each frame is put on top of the ones before it, so the enumeration, which runs from the
        // top down, gives them in reverse order of creation.
        WinSetWindowPos(frames.back(), HWND_TOP, 0, 0, 10, 10, SWP_SIZE | SWP_SHOW | SWP_ZORDER | SWP_ACTIVATE);
    }
    std::vector<HWND> order;
    HENUM e = WinBeginEnumWindows(parentClient);
    while (HWND h = WinGetNextWindow(e))
        order.push_back(h);
    WinEndEnumWindows(e);
    EXPECT_EQ(order, (std::vector<HWND>{frames[2], frames[1], frames[0]}));
    EXPECT_EQ(WinQueryActiveWindow(parentClient), frames[2]);
    WinSetWindowPos(frames[0], HWND_TOP, 0, 0, 0, 0, SWP_ZORDER | SWP_ACTIVATE);
    EXPECT_EQ(WinQueryWindow(parentClient, QW_TOP), frames[0]);
    EXPECT_EQ(WinQueryActiveWindow(parentClient), frames[0]);
    WinDestroyWindow(frames[0]);
    // Raising frames[0] made the order 0, 2, 1, so frames[2] is topmost once frames[0] is gone.
    EXPECT_EQ(WinQueryActiveWindow(parentClient), frames[2]) << "the topmost remaining frame becomes active";
    WinDestroyWindow(parent);
    // The inner frames are children of the parent's client and go with it.
    EXPECT_FALSE(WinIsWindow(hab, frames[1]));
}

TEST_F(WindowModelTest, WindowDataNeedsTheClassBytes)
{
    HWND w = WinCreateWindow(HWND_DESKTOP, "Plain", "", 0, 0, 0, 5, 5, NULLHANDLE, HWND_TOP, 1, nullptr, nullptr);
    int anchor = 0;
    EXPECT_TRUE(WinSetWindowPtr(w, 0, &anchor));
    EXPECT_EQ(WinQueryWindowPtr(w, 0), &anchor);
    // Four bytes at offset 4 end exactly at the class's 8. At offset 5 they would reach 9, and a
    // pointer at offset 8 starts past the end, so both are refused.
    EXPECT_TRUE(WinSetWindowULong(w, 4, 0xCAFEu));
    EXPECT_EQ(WinQueryWindowULong(w, 4), 0xCAFEu);
    EXPECT_FALSE(WinSetWindowULong(w, 5, 1));
    EXPECT_FALSE(WinSetWindowPtr(w, 8, &anchor));
    WinDestroyWindow(w);
}

TEST_F(WindowModelTest, ScrollBarKeepsRangePositionAndThumb)
{
    HWND client;
    HWND f = frame(FCF_VERTSCROLL, &client);
    HWND bar = WinWindowFromID(f, FID_VERTSCROLL);
    // Sets position and range in one message: position 30 in the range 0 to 20 is held as 20.
    WinSendMsg(bar, SBM_SETSCROLLBAR, MPFROMSHORT(30), MPFROM2SHORT(0, 20));
    EXPECT_EQ(SHORT1FROMMR(WinSendMsg(bar, SBM_QUERYPOS, nullptr, nullptr)), 20) << "clamped to the range";
    WinSendMsg(bar, SBM_SETPOS, MPFROMSHORT(7), nullptr);
    EXPECT_EQ(SHORT1FROMMR(WinSendMsg(bar, SBM_QUERYPOS, nullptr, nullptr)), 7);
    // The reply packs both ends of the range into one value, the first in the low word and the
    // last in the high word.
    EXPECT_EQ(LONGFROMMR(WinSendMsg(bar, SBM_QUERYRANGE, nullptr, nullptr)), LONGFROMMP(MPFROM2SHORT(0, 20)));
    WinSendMsg(bar, SBM_SETTHUMBSIZE, MPFROM2SHORT(100, 255), nullptr);
    {
        // The two thumb values are read from the window's own record, which needs the desktop
        // lock.
        std::lock_guard<std::recursive_mutex> guard(Desktop::instance().lock());
        EXPECT_EQ(Desktop::instance().find(bar)->scrollBar.thumbVisible, 100);
        EXPECT_EQ(Desktop::instance().find(bar)->scrollBar.thumbTotal, 255);
    }
    WinDestroyWindow(f);
}

TEST_F(WindowModelTest, MenuFromResourcesWithAttributesInSubmenus)
{
    HWND client;
    HWND f = frame(FCF_MENU, &client, HWND_DESKTOP, 77);
    ASSERT_NE(f, NULLHANDLE);
    HWND menu = WinWindowFromID(f, FID_MENU);
    EXPECT_EQ(SHORT1FROMMR(WinSendMsg(menu, MM_QUERYITEMCOUNT, nullptr, nullptr)), 1);
    EXPECT_EQ(SHORT1FROMMR(WinSendMsg(menu, MM_ITEMIDFROMPOSITION, MPFROMSHORT(0), nullptr)), 10);
    // The second short of mp1 says whether to search the pull-downs. Item 12 sits below File, so
    // the message fails with FALSE and succeeds with TRUE. In mp2 the first short is the mask of
    // bits to change and the second their new values.
    EXPECT_FALSE(WinSendMsg(menu, MM_SETITEMATTR, MPFROM2SHORT(12, FALSE), MPFROM2SHORT(MIA_DISABLED, MIA_DISABLED)));
    EXPECT_TRUE(WinSendMsg(menu, MM_SETITEMATTR, MPFROM2SHORT(12, TRUE), MPFROM2SHORT(MIA_DISABLED, MIA_DISABLED)));
    EXPECT_EQ(SHORT1FROMMR(WinSendMsg(menu, MM_QUERYITEMATTR, MPFROM2SHORT(12, TRUE), MPFROMSHORT(MIA_DISABLED))),
              MIA_DISABLED);
    MENUITEM item{};
    // The query fills in hwndSubMenu, the handle through which the pull-down is addressed like a
    // menu of its own.
    ASSERT_TRUE(WinSendMsg(menu, MM_QUERYITEM, MPFROM2SHORT(10, FALSE), &item));
    ASSERT_NE(item.hwndSubMenu, NULLHANDLE);
    EXPECT_EQ(SHORT1FROMMR(WinSendMsg(item.hwndSubMenu, MM_QUERYITEMCOUNT, nullptr, nullptr)), 2);
    WinSendMsg(item.hwndSubMenu, MM_DELETEITEM, MPFROM2SHORT(11, TRUE), nullptr);
    EXPECT_EQ(SHORT1FROMMR(WinSendMsg(item.hwndSubMenu, MM_QUERYITEMCOUNT, nullptr, nullptr)), 1);
    EXPECT_EQ(SHORT1FROMMR(WinSendMsg(menu, MM_QUERYITEMATTR, MPFROM2SHORT(11, TRUE), MPFROMSHORT(0xFFFF))), 0)
        << "the pull-down window shares the menu's model";
    WinDestroyWindow(f);
}

// MM_INSERTITEM puts an item at a position of the pull-down, or last for
// MIT_END and any position past the end.
TEST_F(WindowModelTest, MenuItemsAreInsertedWhereAsked)
{
    HWND client;
    HWND f = frame(FCF_MENU, &client, HWND_DESKTOP, 77);
    MENUITEM file{};
    ASSERT_TRUE(WinSendMsg(WinWindowFromID(f, FID_MENU), MM_QUERYITEM, MPFROM2SHORT(10, FALSE), &file));
    const HWND menu = file.hwndSubMenu;
    struct Insert {
        USHORT id;
        SHORT position;
        const char* text;
        SHORT expected;
    };
    // The inserts build on one another, starting from 11, 12. Item 20 goes last at 2; 21 goes
    // first and moves the rest up; 22 asks for 99 and lands at 4; 23 goes in at 2, which gives 21,
    // 11, 23, 12, 20, 22.
    const Insert inserts[] = {{20, MIT_END, "~Last", 2},
                              {21, 0, "~First", 0},
                              {22, 99, "~Past", 4},
                              {23, 2, "~Mid", 2}};
    for (const Insert& in : inserts) {
        MENUITEM item{in.position, MIS_TEXT, 0, in.id, NULLHANDLE, 0};
        EXPECT_EQ(static_cast<SHORT>(SHORT1FROMMR(WinSendMsg(menu, MM_INSERTITEM, MPFROMP(&item), MPFROMP(in.text)))),
                  in.expected)
            << in.text;
    }
    std::vector<USHORT> order;
    for (SHORT i = 0; i < 6; ++i)
        order.push_back(SHORT1FROMMR(WinSendMsg(menu, MM_ITEMIDFROMPOSITION, MPFROMSHORT(i), nullptr)));
    EXPECT_EQ(order, (std::vector<USHORT>{21, 11, 23, 12, 20, 22}));
    char text[20] = "";
    // The second short of mp1 is the size of the buffer that mp2 points to.
    WinSendMsg(menu, MM_QUERYITEMTEXT, MPFROM2SHORT(23, sizeof text), MPFROMP(text));
    EXPECT_STREQ(text, "~Mid");
    // Without a MENUITEM the insert reports MIT_ERROR. The cast makes the low word signed again
    // before it is compared.
    EXPECT_EQ(static_cast<SHORT>(SHORT1FROMMR(WinSendMsg(menu, MM_INSERTITEM, nullptr, MPFROMP("x")))), MIT_ERROR);
    WinDestroyWindow(f);
}

// Minimised frames line up along the bottom of their parent, left to
// right and then in a row above, each in the first free place; a restored
// frame goes back to where it was and frees its place.
TEST_F(WindowModelTest, MinimisedFramesLineUpAlongTheBottom)
{
    HWND parentClient;
    HWND parent = frame(0, &parentClient);
    ASSERT_TRUE(WinSetWindowPos(parent, NULLHANDLE, 0, 0, 400, 300, SWP_MOVE | SWP_SIZE));
    std::vector<HWND> frames;
    for (int i = 0; i < 4; ++i) {
        HWND client;
        frames.push_back(frame(FCF_TITLEBAR | FCF_MINMAX, &client, parentClient));
        ASSERT_TRUE(WinSetWindowPos(frames.back(), NULLHANDLE, 100, 100, 150, 120, SWP_MOVE | SWP_SIZE | SWP_SHOW));
    }
    auto place = [](HWND f) {
        SWP swp{};
        WinQueryWindowPos(f, &swp);
        return std::vector<LONG>{swp.x, swp.y, swp.cx, swp.cy};
    };
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(WinSetWindowPos(frames[i], NULLHANDLE, 0, 0, 0, 0, SWP_MINIMIZE));
    // An icon is 160 by 32. Two take 320 of the 400 across; a third would end at 480, so it starts
    // the next row at y 32.
    EXPECT_EQ(place(frames[0]), (std::vector<LONG>{0, 0, 160, 32}));
    EXPECT_EQ(place(frames[1]), (std::vector<LONG>{160, 0, 160, 32}));
    EXPECT_EQ(place(frames[2]), (std::vector<LONG>{0, 32, 160, 32})) << "two icons fit in a row of 400";
    // Restoring brings back the place set before minimising and leaves 160, 0 free between the
    // icons of frames[0] and frames[2].
    ASSERT_TRUE(WinSetWindowPos(frames[1], NULLHANDLE, 0, 0, 0, 0, SWP_RESTORE));
    EXPECT_EQ(place(frames[1]), (std::vector<LONG>{100, 100, 150, 120}));
    ASSERT_TRUE(WinSetWindowPos(frames[3], NULLHANDLE, 0, 0, 0, 0, SWP_MINIMIZE));
    // The search starts again from the bottom left, so the gap is taken before the place beside
    // frames[2] in the upper row.
    EXPECT_EQ(place(frames[3]), (std::vector<LONG>{160, 0, 160, 32})) << "the freed place";
    ASSERT_TRUE(WinSetWindowPos(frames[3], NULLHANDLE, 0, 0, 0, 0, SWP_MINIMIZE));
    EXPECT_EQ(place(frames[3]), (std::vector<LONG>{160, 0, 160, 32})) << "minimised again, it stays";
    WinDestroyWindow(parent);
}

TEST_F(WindowModelTest, MissingMenuResourceFailsTheFrame)
{
    // Starts as a value other than NULLHANDLE, so the check below shows that the failing call
    // itself clears it.
    HWND client = 1;
    EXPECT_EQ(frame(FCF_MENU, &client, HWND_DESKTOP, 78), NULLHANDLE);
    EXPECT_EQ(client, NULLHANDLE);
}

TEST_F(WindowModelTest, UnknownClientClassFailsTheFrame)
{
    ULONG flags = FCF_TITLEBAR;
    HWND client;
    // TearDown's window count also covers this failure: no half-made frame may remain.
    EXPECT_EQ(WinCreateStdWindow(HWND_DESKTOP, 0, &flags, "NoSuchClass", "", 0, NULLHANDLE, 0, &client), NULLHANDLE);
}

TEST_F(WindowModelTest, WindowFromPointFindsTheDeepestVisibleWindow)
{
    HWND client;
    HWND f = frame(FCF_TITLEBAR | FCF_SIZEBORDER, &client);
    WinSetWindowPos(f, HWND_TOP, 100, 50, 200, 150, SWP_MOVE | SWP_SIZE | SWP_SHOW | SWP_ZORDER);
    // Ten units in from the frame's lower left corner at 100, 50, which is past the sizing border
    // and inside the client.
    POINTL inClient{110, 60};
    EXPECT_EQ(WinWindowFromPoint(HWND_DESKTOP, &inClient, TRUE), client);
    // Y counts upwards, so the frame's top edge is at 50 + 150 = 200 and this point, at 190, falls
    // in the title bar.
    POINTL title{150, 50 + 150 - 10};
    EXPECT_EQ(WinWindowFromPoint(HWND_DESKTOP, &title, TRUE), WinWindowFromID(f, FID_TITLEBAR));
    POINTL outside{10, 10};
    EXPECT_EQ(WinWindowFromPoint(HWND_DESKTOP, &outside, TRUE), HWND_DESKTOP);
    // Maps the client's own origin to desktop coordinates; the corner point must still be found as
    // part of the client.
    POINTL mapped{0, 0};
    WinMapWindowPoints(client, HWND_DESKTOP, &mapped, 1);
    EXPECT_EQ(WinWindowFromPoint(HWND_DESKTOP, &mapped, TRUE), client);
    WinDestroyWindow(f);
}

}  // namespace
