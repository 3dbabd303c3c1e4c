// The pointer and key verbs: where their input arrives, in which client
// coordinates, and as which messages.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <mutex>

#include "platform/input/InputRouter.h"
#include "platform/win/Desktop.h"
#include "platform/win/WinApi.h"
#include "tools/InputProbeWindow.h"
#include "tools/ScenarioFixture.h"

namespace {

// Opens two probe windows for a test, so that input reaching the right client can be told from
// input reaching the other. Ranks follow the scenario verbs: 1 is the newest window, 2 the one
// opened before it.
class ScenarioInputTest : public ScenarioFixture {
protected:
    void SetUp() override
    {
        ScenarioFixture::SetUp();
        ASSERT_EQ(line("open InputProbe"), VerbOutcome::Passed) << output();
        ASSERT_EQ(line("open InputProbe"), VerbOutcome::Passed) << output();
        frames = runner->driver().children(runner->driver().mainClient());
        ASSERT_EQ(frames.size(), 2u);
        // This relies on the later frame having the larger handle; descending order then puts the
        // newest at index 0.
        std::sort(frames.begin(), frames.end(), std::greater<>());
        // Drops whatever input arrived while the windows opened, so that the tests can count
        // messages exactly.
        InputProbeWindow::clear();
    }

    // RANK starts at 1 like the #N of a title, so rank 2 is frames[1]; rank 0 would index outside
    // the vector.
    HWND client(std::size_t rank) { return WinWindowFromID(frames[rank - 1], FID_CLIENT); }

    // The messages that reached the client of the window of this rank.
    std::vector<ULONG> messagesOf(std::size_t rank)
    {
        std::vector<ULONG> messages;
        for (const ProbeInput& input : InputProbeWindow::inputs())
            if (input.client == client(rank))
                messages.push_back(input.msg);
        return messages;
    }

    POINTL pointer()
    {
        // The application's threads share the desktop, so the pointer is copied while its lock is
        // held.
        std::lock_guard<std::recursive_mutex> guard(Desktop::instance().lock());
        return Desktop::instance().pointer;
    }

    POINTL onScreen(HWND hwnd, LONG x, LONG y)
    {
        POINTL point{x, y};
        WinMapWindowPoints(hwnd, HWND_DESKTOP, &point, 1);
        return point;
    }

    std::vector<HWND> frames;  // newest first
};

TEST_F(ScenarioInputTest, ClickReachesTheNamedClientAtItsCoordinates)
{
    // Both frames open at the same place; move the newest off the older.
    ASSERT_TRUE(InputRouter::moveFrame(frames[0], 400, 100));
    // The move must be worked off first, or the click could be placed by the frame's old position.
    runner->driver().waitIdle();
    ASSERT_EQ(line("click InputProbe#2 12 34"), VerbOutcome::Passed) << output();
    std::vector<ProbeInput> inputs = InputProbeWindow::inputs();
    // The records of both windows are counted here, so three also means that nothing reached the
    // newer one.
    ASSERT_EQ(inputs.size(), 3u);
    const ULONG expected[] = {WM_BUTTON1DOWN, WM_BUTTON1UP, WM_BUTTON1CLICK};
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        EXPECT_EQ(inputs[i].client, client(2));
        EXPECT_EQ(inputs[i].msg, expected[i]);
        EXPECT_EQ(inputs[i].x, 12);
        EXPECT_EQ(inputs[i].y, 34);
    }
    EXPECT_EQ(WinQueryActiveWindow(runner->driver().mainClient()), frames[1]) << "the click activates its frame";
}

TEST_F(ScenarioInputTest, DoubleClickReachesTheWindowsDoubleClickOperation)
{
    ASSERT_EQ(line("dblclick InputProbe 7 8"), VerbOutcome::Passed) << output();
    std::vector<ULONG> messages = messagesOf(1);
    // The first click may bring messages of its own, so the test looks for the double click
    // instead of fixing the whole sequence.
    ASSERT_NE(std::find(messages.begin(), messages.end(), WM_BUTTON1DBLCLK), messages.end());
    for (const ProbeInput& input : InputProbeWindow::inputs()) {
        EXPECT_EQ(input.x, 7);
        EXPECT_EQ(input.y, 8);
    }
    EXPECT_TRUE(messagesOf(2).empty());
}

TEST_F(ScenarioInputTest, DragPressesAtTheStartAndReleasesAtTheEndWithoutAClick)
{
    ASSERT_EQ(line("drag InputProbe 10 10 50 40"), VerbOutcome::Passed) << output();
    std::vector<ProbeInput> inputs = InputProbeWindow::inputs();
    // A click message after the release would make this three.
    ASSERT_EQ(inputs.size(), 2u);
    EXPECT_EQ(inputs[0].msg, WM_BUTTON1DOWN);
    EXPECT_EQ(inputs[0].x, 10);
    EXPECT_EQ(inputs[0].y, 10);
    EXPECT_EQ(inputs[1].msg, WM_BUTTON1UP);
    EXPECT_EQ(inputs[1].x, 50);
    EXPECT_EQ(inputs[1].y, 40);
    POINTL end = onScreen(client(1), 50, 40);
    EXPECT_EQ(pointer().x, end.x);
    EXPECT_EQ(pointer().y, end.y);
}

TEST_F(ScenarioInputTest, MovePutsThePointerOverTheClientAndMoveOffOntoTheScrollBar)
{
    ASSERT_EQ(line("move InputProbe#2 20 30"), VerbOutcome::Passed) << output();
    POINTL over = onScreen(client(2), 20, 30);
    EXPECT_EQ(pointer().x, over.x);
    EXPECT_EQ(pointer().y, over.y);
    ASSERT_EQ(line("move-off InputProbe"), VerbOutcome::Passed) << output();
    POINTL at = pointer();
    // TRUE lets the search descend to child windows; without it a window further up would be found
    // instead of the scroll bar.
    EXPECT_EQ(WinWindowFromPoint(HWND_DESKTOP, &at, TRUE), WinWindowFromID(frames[0], FID_VERTSCROLL));
}

// Zero means that the message carries no such part: ENTER has a virtual key and a character, x a
// character alone.
struct KeyCase {
    const char* name;
    USHORT virtualKey;
    char character;
};

class ScenarioKeyTest : public ScenarioInputTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(ScenarioKeyTest, PressAndReleaseReachTheFocusWindow)
{
    const KeyCase& c = GetParam();
    // The focus goes to the older window, so keys sent simply to the newest one would fail the
    // test.
    WinSetFocus(HWND_DESKTOP, client(2));
    ASSERT_EQ(line(std::string("key ") + c.name), VerbOutcome::Passed) << output();
    std::vector<ProbeInput> inputs = InputProbeWindow::inputs();
    ASSERT_EQ(inputs.size(), 2u);
    for (const ProbeInput& input : inputs) {
        EXPECT_EQ(input.client, client(2));
        EXPECT_EQ(input.msg, WM_CHAR);
        EXPECT_EQ(input.virtualKey, c.virtualKey);
        EXPECT_EQ(input.character, c.character);
        // The flags must agree with the table: ESC sets both, while x has virtual key 0 and so
        // sets KC_CHAR without KC_VIRTUALKEY.
        EXPECT_EQ((input.keyFlags & KC_VIRTUALKEY) != 0, c.virtualKey != 0);
        EXPECT_EQ((input.keyFlags & KC_CHAR) != 0, c.character != 0);
    }
    EXPECT_EQ(inputs[0].keyFlags & KC_KEYUP, 0);
    EXPECT_EQ(inputs[1].keyFlags & KC_KEYUP, KC_KEYUP);
}

INSTANTIATE_TEST_SUITE_P(KeyTable, ScenarioKeyTest,
                         ::testing::Values(KeyCase{"ESC", VK_ESC, 0x1B}, KeyCase{"ENTER", VK_NEWLINE, '\r'},
                                           KeyCase{"TAB", VK_TAB, '\t'}, KeyCase{"BACKSPACE", VK_BACKSPACE, '\b'},
                                           KeyCase{"x", 0, 'x'}, KeyCase{"#", 0, '#'}),
                         [](const auto& info) {
                             // GoogleTest accepts letters, digits and underscores in a test name,
                             // so # needs a word in its place.
                             std::string name = info.param.name;
                             return name == "#" ? std::string("Hash") : name;
                         });

TEST_F(ScenarioInputTest, KeyNamesOtherThanTheKnownOnesAreRefused)
{
    // SPACE is neither a listed name nor a single character, so the line is refused with its usage
    // text.
    EXPECT_EQ(line("key SPACE"), VerbOutcome::Failed);
    EXPECT_TRUE(holds(output(), "the line must read: key ESC|ENTER|TAB|BACKSPACE|CHARACTER"));
}

}  // namespace
