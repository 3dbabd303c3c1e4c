// Running scenarios against the application: a plot window's whole life
// through the verbs, naming windows of one title, beeps, alarms and message
// boxes, what print shows, and every way a run stops at a line.
#include <gtest/gtest.h>

#include <chrono>

#include "platform/dos/ThreadRegistry.h"
#include "support/TestPatternWindow.h"
#include "tools/ScenarioFixture.h"

namespace {

// Keeps the fixture's 30 second limit: the scenarios here are meant to pass, and a slow machine
// should not fail them.
class ScenarioRunnerTest : public ScenarioFixture {};

TEST_F(ScenarioRunnerTest, PlotWindowFromOpenToGone)
{
    // The default 20 steps post 0, 5 and so on up to 95 and no 100, which is what "0 5 95" asks
    // for. A 200 x 200 frame has no room for a 200 x 200 picture inside its borders, so both
    // scroll bars are up until the frame is resized to 400 x 400; then the client takes the
    // picture's size. The scroll line must come before the resize, because a scroll bar that is
    // not shown refuses it.
    ScenarioStatus status = run("# a whole plot window\n"
                                "\n"
                                "open TestPattern stepDelayMs=5\n"
                                "wait-window TestPattern 20\n"
                                "wait-done TestPattern 20\n"
                                "expect-title TestPattern TestPattern\n"
                                "expect-progress-steps TestPattern 0 5 95\n"
                                "expect-picture TestPattern 200 200\n"
                                "expect-frame TestPattern 100 100 200 200\n"
                                "expect-scrollbars TestPattern 1 1\n"
                                "count-windows 1\n"
                                "scroll TestPattern v 2\n"
                                "resize TestPattern 400 400\n"
                                "expect-scrollbars TestPattern 0 0\n"
                                "expect-client TestPattern 200 200\n"
                                "close TestPattern\n"
                                "wait-gone TestPattern 20\n"
                                "count-windows 0\n"
                                "close-main\n"
                                "expect-exit 0\n");
    EXPECT_EQ(status, ScenarioStatus::Passed) << output();
    EXPECT_TRUE(holds(output(), "3: open TestPattern stepDelayMs=5\n4: wait-window TestPattern 20\n"));
    EXPECT_TRUE(holds(output(), "\n20: expect-exit 0\n"));
    EXPECT_EQ(output().find("1: #"), std::string::npos) << "comment lines are not echoed";
    // stopCalculation adds one for each job it releases, so 1 means that closing the window let go
    // of its job, and did so once.
    EXPECT_EQ(TestPatternWindow::jobsReleased, 1);
}

TEST_F(ScenarioRunnerTest, PelsOfTheFinishedPicture)
{
    // Builds one expect-pel line for each of 7 x 8 = 56 pels: the corners, pels near them and some
    // in the middle. The expected value comes from the function the drawing uses, so (5, 1) must
    // be 1 since 5 + 2 * 1 = 7, and (199, 199) must be 0 since 597 % 7 = 2.
    std::string scenario = "open TestPattern\nwait-done TestPattern 20\n";
    for (LONG y : {0, 1, 2, 3, 99, 198, 199}) {
        for (LONG x : {0, 1, 2, 5, 6, 7, 100, 199}) {
            scenario += "expect-pel TestPattern " + std::to_string(x) + " " + std::to_string(y) + " " +
                        (TestPatternWindow::patternPel(x, y) ? "1" : "0") + "\n";
        }
    }
    EXPECT_EQ(run(scenario), ScenarioStatus::Passed) << output();
}

TEST_F(ScenarioRunnerTest, TheNewestOfOneTitleIsMeantAndHashNCountsBack)
{
    // The widths tell the windows apart. Opened as 100, 150 and 120, the newest is 120, #2 is 150
    // and #3 is 100. The names are counted afresh after a window goes: once 150 is closed there is
    // no third window, which is why the wait is for #3 and not for #2, and #2 now means 100. When
    // 120 is closed as well, 100 is the newest and needs no number. Each window is waited for by
    // itself because each calculates on its own thread.
    ScenarioStatus status = run("open TestPattern width=100\n"
                                "open TestPattern width=150\n"
                                "open TestPattern width=120\n"
                                "wait-done TestPattern 20\n"
                                "wait-done TestPattern#2 20\n"
                                "wait-done TestPattern#3 20\n"
                                "expect-picture TestPattern 120 200\n"
                                "expect-picture TestPattern#2 150 200\n"
                                "expect-picture TestPattern#3 100 200\n"
                                "close TestPattern#2\n"
                                "wait-gone TestPattern#3 20\n"
                                "count-windows 2\n"
                                "expect-picture TestPattern#2 100 200\n"
                                "close TestPattern\n"
                                "expect-picture TestPattern 100 200\n"
                                "count-windows 1\n");
    EXPECT_EQ(status, ScenarioStatus::Passed) << output();
}

TEST_F(ScenarioRunnerTest, WaitGoneWaitsForTheWindowThreadToEnd)
{
    ASSERT_EQ(line("start"), VerbOutcome::Passed) << output();
    // Counted after start, so that the threads of the running application are part of the baseline
    // and the probe's window thread is the difference to look for.
    std::size_t threads = ThreadRegistry::instance().liveThreads();
    // The class LingeringProbe opens a window titled InputProbe, and its thread goes on for a
    // while after the window has gone. The lines below therefore use the title and not the class
    // name.
    ASSERT_EQ(line("open LingeringProbe"), VerbOutcome::Passed) << output();
    ASSERT_EQ(line("close InputProbe"), VerbOutcome::Passed) << output();
    ASSERT_EQ(line("wait-gone InputProbe 5"), VerbOutcome::Passed) << output();
    // If wait-gone returned as soon as the window was gone, the lingering thread would still be
    // counted here.
    EXPECT_EQ(ThreadRegistry::instance().liveThreads(), threads);
}

TEST_F(ScenarioRunnerTest, BeepsAreCountedSinceTheLastExpectation)
{
    // An expectation uses up the beeps it has counted: the first takes two, so the next must find
    // 0, and the third finds just the one made in between. The optional 60 100 also checks tone
    // and length.
    ScenarioStatus status = run("menu 1300\n"
                                "menu 2300\n"
                                "expect-beeps 2 60 100\n"
                                "expect-beeps 0\n"
                                "menu 1300\n"
                                "expect-beeps 1\n"
                                "print beeps\n");
    EXPECT_EQ(status, ScenarioStatus::Passed) << output();
    // print beeps lists the beeps of the whole run, so all three appear although the expectations
    // have already counted them.
    EXPECT_TRUE(holds(output(), "7: print beeps\n  60 Hz 100 ms\n  60 Hz 100 ms\n  60 Hz 100 ms\n"));
}

// Real-time beeps sound without holding the thread that asked for them,
// and each is counted.
TEST_F(ScenarioRunnerTest, RealTimeBeepsAreCountedWithoutHoldingTheCaller)
{
    ASSERT_EQ(line("real-time"), VerbOutcome::Passed) << output();
    ASSERT_EQ(line("menu 1300"), VerbOutcome::Passed) << output();
    ASSERT_EQ(line("menu 1300"), VerbOutcome::Passed) << output();
    EXPECT_EQ(line("expect-beeps 2 60 100"), VerbOutcome::Passed) << output();
}

TEST_F(ScenarioRunnerTest, MessageBoxIsAnsweredAndAlarmsCountSinceTheLast)
{
    ScenarioStatus status = run("fail WinLoadString\n"
                                "start\n"
                                "expect-message \"Initialization failed.\"\n"
                                "expect-alarms 1\n"
                                "expect-alarms 0\n"
                                "print dialog\n"
                                "answer-message\n"
                                "expect-exit 1\n"
                                "print dialog\n");
    EXPECT_EQ(status, ScenarioStatus::Passed) << output();
    EXPECT_TRUE(holds(output(), "6: print dialog\n  message box \"Initialization failed.\""));
    // print dialog also works after the application has ended.
    EXPECT_TRUE(holds(output(), "9: print dialog\n  no dialog\n"));
}

TEST_F(ScenarioRunnerTest, PrintShowsTitlesAndWindowsByTheirNames)
{
    // The two sizes tell the windows apart: the one of 100 x 80 is opened first and so becomes
    // TestPattern#2 when the second opens.
    ScenarioStatus status = run("open TestPattern width=100 height=80\n"
                                "open TestPattern\n"
                                "wait-done TestPattern 20\n"
                                "wait-done TestPattern#2 20\n"
                                "print titles\n"
                                "print windows\n");
    EXPECT_EQ(status, ScenarioStatus::Passed) << output();
    // The main window comes first, then the plot windows from the newest back. Both calculations
    // are waited for, so the titles are the plain ones without progress.
    EXPECT_TRUE(holds(output(), "5: print titles\n  main \"Vorlix  - - V0.09\"\n  TestPattern \"TestPattern\"\n"
                                "  TestPattern#2 \"TestPattern\"\n"));
    // Only the position is compared; the frame's size is left out of the expected text.
    EXPECT_TRUE(holds(output(), "  TestPattern#2 frame 100 100 "));
    // Client and picture have the same size once the frame has been fitted, so no scroll bar is
    // needed.
    EXPECT_TRUE(holds(output(), " client 100 80 picture 100 x 80 finished scrollbars 0 0\n"));
}

// The picture counts as finished a moment before the window hears of it:
// wait-done returns only once the window has handled the end, so the next
// line sees the fitted frame and the plain title.
TEST_F(ScenarioRunnerTest, WaitDoneWaitsForTheWindowToHandleTheEnd)
{
    // endDelayMs=300 makes the calculation thread set both finished flags, sleep 300 ms and only
    // then post UM_CALCDONE. A wait-done that looked at the flags alone would let the print lines
    // run inside that gap, before the window had dealt with the end.
    ScenarioStatus status = run("open TestPattern width=100 height=80 endDelayMs=300\n"
                                "wait-done TestPattern 20\n"
                                "print titles\n"
                                "print windows\n");
    EXPECT_EQ(status, ScenarioStatus::Passed) << output();
    EXPECT_TRUE(holds(output(), "3: print titles\n  main \"Vorlix  - - V0.09\"\n  TestPattern \"TestPattern\"\n"));
    EXPECT_TRUE(holds(output(), " client 100 80 picture 100 x 80 finished scrollbars 0 0\n"));
}

TEST_F(ScenarioRunnerTest, TheApplicationIsClosedAtTheEndUnlessItEnded)
{
    // runUntilStopped=1 keeps the calculation going when the scenario's text ends, so the run has
    // to close the window and stop a busy thread by itself. Leaving the application running is no
    // failure: the status is still Passed.
    EXPECT_EQ(run("open TestPattern runUntilStopped=1 stepDelayMs=2\n"), ScenarioStatus::Passed) << output();
    EXPECT_FALSE(runner->driver().running());
    // The job was released through stopCalculation, so the calculation thread had set finished
    // before the application closed.
    EXPECT_EQ(TestPatternWindow::jobsReleased, 1);
}

TEST_F(ScenarioRunnerTest, AnEmptyScenarioNeverStartsTheApplication)
{
    // A comment and a blank line hold no verb, so nothing needs the application and nothing is
    // echoed.
    EXPECT_EQ(run("# nothing\n\n"), ScenarioStatus::Passed) << output();
    EXPECT_FALSE(runner->driver().started());
    EXPECT_EQ(output(), "");
}

// A scenario that must fail at one known line. Lines are counted from 1, with the lines before the
// failing one expected to pass; the detail is matched as a part of the report, so it can leave out
// text that varies.
struct FailureCase {
    const char* name;
    const char* scenario;
    int line;            // the line that fails
    const char* detail;  // part of what the report says
};

class ScenarioFailureTest : public ScenarioFixture, public ::testing::WithParamInterface<FailureCase> {
protected:
    // Many of the failing lines give no SECONDS and may wait for the whole limit, so it is one
    // second here. Lines that must pass first, such as wait-done, mostly bring a longer limit of
    // their own.
    int waitTimeoutMs() const override { return FAILING_TIMEOUT_MS; }
};

std::string lineOf(const std::string& text, int number)
{
    std::size_t start = 0;
    for (int i = 1; i < number; ++i)
        start = text.find('\n', start) + 1;
    return text.substr(start, text.find('\n', start) - start);
}

TEST_P(ScenarioFailureTest, StopsAtTheLineAndSaysWhatWasSeen)
{
    const FailureCase& c = GetParam();
    EXPECT_EQ(run(c.scenario), ScenarioStatus::Failed) << output();
    // The report repeats the failing line as it was written, so the expected text is cut out of
    // the scenario instead of being kept twice in the table.
    std::string report = "line " + std::to_string(c.line) + " failed: " + lineOf(c.scenario, c.line) + "\n  ";
    EXPECT_TRUE(holds(output(), report));
    // Searched from the report onwards, so that an echoed line or a printout further up cannot
    // supply the detail.
    EXPECT_TRUE(holds(output().substr(output().find(report)), c.detail));
    // Each line that runs is echoed with its number, so an echo of the following number would show
    // that the run went on. This matters for cases such as PictureSize, whose close-main stands
    // after the failing line.
    EXPECT_EQ(output().find("\n" + std::to_string(c.line + 1) + ": "), std::string::npos) << "ran past the failure";
    // A failed run must close the application too, also when a dialog or a calculation was left
    // open by the line that failed.
    EXPECT_FALSE(runner->driver().running());
}

// The name becomes part of the test's name, so it must be unique and made of letters, digits or
// underscores. Many cases come in pairs that mark a border: expect-check 203 1 is compared and
// reports the state seen, while 203 2 is turned down as a malformed line. "move" and "close move"
// both fail against "move close", so the system menu is compared whole and in order. Waits that
// must run out give 0.1 seconds to keep the table quick.
INSTANTIATE_TEST_SUITE_P(
    FailureTable, ScenarioFailureTest,
    ::testing::Values(
        FailureCase{"PictureSize",
                    "open TestPattern\nwait-done TestPattern 20\nexpect-picture TestPattern 201 200\n"
                    "close-main\n",
                    3, "seen: 200 x 200"},
        FailureCase{"Pel", "open TestPattern\nwait-done TestPattern 20\nexpect-pel TestPattern 0 0 0\nclose-main\n", 3,
                    "seen: 1"},
        FailureCase{"PelOutsideThePicture",
                    "open TestPattern\nwait-done TestPattern 20\nexpect-pel TestPattern 200 0 1\n", 3,
                    "seen: no pel there in the 200 x 200 picture"},
        FailureCase{"ColourOfAOneBitPicture",
                    "open TestPattern\nwait-done TestPattern 20\n"
                    "expect-pel TestPattern 0 0 #000000\n",
                    3, "only the pels 0 and 1"},
        FailureCase{"Progress",
                    "open TestPattern stepDelayMs=5\nwait-done TestPattern 20\nexpect-progress TestPattern 0 5\n", 3,
                    "seen: progress 0 5 10 15"},
        FailureCase{"Title", "open TestPattern\nwait-done TestPattern 20\nexpect-title TestPattern \"Test Pattern\"\n",
                    3, "seen: \"TestPattern\""},
        FailureCase{"ScrollBars", "open TestPattern\nwait-done TestPattern 20\nexpect-scrollbars TestPattern 0 1\n", 3,
                    "seen: 1 1"},
        FailureCase{"Frame", "open TestPattern\nexpect-frame TestPattern 100 100 200 201\n", 2,
                    "seen: 100 100 200 200"},
        FailureCase{"NoSuchWindow", "start\nexpect-title Nothing Nothing\n", 2, "seen: no plot window Nothing"},
        FailureCase{"SecondOfOne", "open TestPattern\nexpect-picture TestPattern#2 200 200\n", 2,
                    "seen: no plot window TestPattern#2"},
        FailureCase{"InputToNoWindow", "start\nclick Nothing 1 1\n", 2, "no plot window Nothing"},
        FailureCase{"WaitTimesOut", "start\nwait-window Nothing 0.1\n", 2, "no plot window Nothing"},
        FailureCase{"WindowCount", "open TestPattern\ncount-windows 2\n", 2, "seen: 1 plot windows"},
        FailureCase{"UnknownVerb", "start\nfrobnicate 1 2\n", 2, "unknown verb frobnicate"},
        FailureCase{"TypeWithoutDialog", "start\ntype 101 \"1.5\"\n", 2, "seen: no dialog"},
        FailureCase{"NoSuchControl", "open DialogProbe\npress 999\n", 2,
                    "seen: the dialog \"Probe\" has no control 999"},
        FailureCase{"TypeIntoAButton", "open DialogProbe\ntype 1 abc\n", 2, "the control refused the input"},
        FailureCase{"DialogTitle", "open DialogProbe\nwait-dialog Other 0.1\n", 2, "seen: the dialog \"Probe\""},
        FailureCase{"NoDialogToWaitFor", "start\nwait-dialog \"\" 0.1\n", 2, "seen: no dialog"},
        FailureCase{"DialogText", "open DialogProbe\nexpect-text 201 abd\n", 2, "seen: \"abc\""},
        FailureCase{"CheckState", "open DialogProbe\nexpect-check 203 1\n", 2, "seen: check state 0"},
        FailureCase{"CheckFlag", "open DialogProbe\nexpect-check 203 2\n", 2,
                    "the line must read: expect-check ID 0|1"},
        FailureCase{"ReadOnly", "open DialogProbe\nexpect-readonly 201 1\n", 2, "seen: editable"},
        FailureCase{"DialogStillOpen", "open DialogProbe\nexpect-no-dialog\n", 2, "seen: the dialog \"Probe\""},
        FailureCase{"SystemMenuPart", "menu 5100\nexpect-sysmenu move\n", 2, "seen: move close"},
        FailureCase{"SystemMenuOrder", "menu 5100\nexpect-sysmenu close move\n", 2, "seen: move close"},
        FailureCase{"SliderPosition", "open DialogProbe\nslider 206 left\n", 2, "the line must read: slider ID POS"},
        FailureCase{"PopupWithoutMenu", "open TestPattern\npopup TestPattern 101\n", 2, "seen: no popup menu opened"},
        FailureCase{"NoSuchPopupItem", "menu 5100\npress 1\nwait-done LogisticMap 30\npopup LogisticMap 103\n", 4,
                    "seen: the popup menu has no item 103"},
        FailureCase{"StartWithoutItsThread", "fail beginThread\nopen InvariantDensityWindow\n", 2,
                    "the application could not be started: its thread did not start"},
        FailureCase{"OpenAfterAFailedStart", "fail WinInitialize\nstart\nexpect-exit 1\nopen LogisticMapWindow\n", 4,
                    "the application is not running"},
        FailureCase{"PopupItemDisabled", "menu 5100\ntype 113 999999\npress 1\npopup LogisticMap 104\n", 4,
                    "seen: item 104 \"~Write\" is disabled"},
        FailureCase{"PopupOfACoveringWindow",
                    "menu 5100\npress 1\nwait-done LogisticMap 30\nmenu 5100\ntype 113 999999\npress 1\n"
                    "popup LogisticMap#2 104\n",
                    7, "seen: the popup menu of \"LogisticMap\" opened"},
        FailureCase{"PopupItemState",
                    "menu 5100\npress 1\nwait-done LogisticMap 30\nexpect-item LogisticMap 104 disabled\n", 4,
                    "seen: enabled \"~Write\""},
        FailureCase{"PopupItemText",
                    "menu 5100\npress 1\nwait-done LogisticMap 30\n"
                    "expect-item LogisticMap 102 enabled Copy\n",
                    4, "seen: enabled \"~Copy\""},
        FailureCase{"PopupItemStateWord", "start\nexpect-item LogisticMap 102 on\n", 2,
                    "the line must read: expect-item TITLE ID enabled|disabled [TEXT]"},
        FailureCase{"NoFile", "start\nexpect-file /nonexistent/diagram.bmp 62\n", 2,
                    "seen: no file /nonexistent/diagram.bmp"},
        FailureCase{"FileDialogLeftOpen",
                    "menu 5100\npress 1\nwait-done LogisticMap 30\npopup LogisticMap 104\n"
                    "expect-file /nonexistent/diagram.bmp 62\n",
                    5, "seen: no file /nonexistent/diagram.bmp"},
        FailureCase{"EmptyClipboard", "expect-clipboard 10 10\n", 1, "seen: no bitmap on the clipboard"},
        FailureCase{"ClipboardSize",
                    "menu 5100\npress 1\nwait-done LogisticMap 30\npopup LogisticMap 102\n"
                    "expect-clipboard 200 201\n",
                    5, "seen: a bitmap of 200 x 200"},
        FailureCase{"DumpEmptyClipboard", "dump-clipboard /nonexistent/clip.pbm\n", 1,
                    "seen: no bitmap on the clipboard"},
        FailureCase{"NotANumber", "open TestPattern\nresize TestPattern wide 100\n", 2,
                    "the line must read: resize TITLE CX CY"},
        FailureCase{"TooManyArguments", "close-main now\n", 1, "the line must read: close-main"},
        FailureCase{"TooFewArguments", "expect-frame TestPattern 1 2 3\n", 1,
                    "the line must read: expect-frame TITLE X Y CX CY"},
        FailureCase{"ScrollAxis", "open TestPattern\nscroll TestPattern x 2\n", 2, "scroll TITLE h|v CMD [POS]"},
        FailureCase{"UnterminatedQuote", "start\nexpect-main-title \"Vorlix\n", 2, "no closing quote"},
        FailureCase{"DesktopAfterStart", "start\ndesktop 800 600\n", 2,
                    "desktop must come before the application starts"},
        FailureCase{"SecondStart", "start\nstart\n", 2, "the application has already started"},
        FailureCase{"UnknownClass", "open Nothing\n", 1,
                    "no window class Nothing (known: DialogProbe, InputProbe, LingeringProbe, TestPattern)"},
        FailureCase{"UnknownField", "open TestPattern depth=3\n", 1, "the record has no field depth"},
        FailureCase{"BadFieldValue", "open TestPattern width=wide\n", 1, "width=wide is not a value of that field"},
        FailureCase{"SettingWithoutField", "open TestPattern =3\n", 1, "the line must read: open CLASS"},
        FailureCase{"ExitCode", "close-main\nexpect-exit 1\n", 2, "seen: exit code 0"},
        FailureCase{"StillRunning", "start\nexpect-exit 0 0.1\n", 2, "seen: the application still runs"},
        FailureCase{"BeepTone", "menu 1300\nexpect-beeps 1 440 100\n", 2, "seen: 1 beep: 60 100"},
        FailureCase{"UnexpectedBeep", "menu 1300\nexpect-beeps 0\n", 2, "seen: 1 beep: 60 100"},
        FailureCase{"Alarms", "start\nexpect-alarms 1\n", 2, "seen: 0 alarms"},
        FailureCase{"Message", "fail WinLoadString\nstart\nexpect-message \"Other\"\n", 3,
                    "seen: message box \"Initialization failed.\""},
        FailureCase{"AnswerWithoutBox", "start\nanswer-message\n", 2, "seen: no message box"},
        FailureCase{"ScrollBarNotShown",
                    "open TestPattern\nwait-done TestPattern 20\nresize TestPattern 400 400\n"
                    "scroll TestPattern v 2\n",
                    4, "the scroll bar is not shown"},
        FailureCase{"MainWindowGone", "close-main\nexpect-exit 0\nmenu 1300\n", 3, "refused the input"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
