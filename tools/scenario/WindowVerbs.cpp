/*
 * Runs the scenario verbs that wait for plot windows, check them and act on them. The handlers
 * that take numbers or a duration parse them first, so a malformed line ends in wrongArguments()
 * before a window is looked at. Waits and expectations put their check into context.poll and look
 * the window up again at each try, while the verbs that play the user act once through onWindow.
 * The inspector supplies what is compared, and the driver or the input router carries the input.
 * The handlers keep nothing between lines; what they share comes from the context.
 */
#include "scenario/WindowVerbs.h"

#include <algorithm>
#include <chrono>
#include <optional>

#include "platform/input/InputRouter.h"
#include "scenario/ScenarioContext.h"
#include "scenario/ScenarioText.h"

// The two numbers are the least and the most arguments after the verb, TITLE included. Handlers
// read args[0], and scroll args[1], without a bounds check of their own, so the minimum must cover
// those. For scroll, 3 to 4 means TITLE, axis and CMD, with POS optional.
void WindowVerbs::addTo(VerbTable& table)
{
    table.add({"wait-window", "TITLE [SECONDS]", 1, 2, VerbTiming::Started, waitWindow});
    table.add({"wait-done", "TITLE [SECONDS]", 1, 2, VerbTiming::Started, waitDone});
    table.add({"wait-gone", "TITLE [SECONDS]", 1, 2, VerbTiming::Started, waitGone});
    table.add({"expect-title", "TITLE TEXT", 2, 2, VerbTiming::Started, expectTitle});
    table.add({"expect-progress", "TITLE [P ...]", 1, ANY_COUNT, VerbTiming::Started, expectProgress});
    table.add({"expect-progress-steps", "TITLE FIRST STEP LAST", 4, 4, VerbTiming::Started, expectProgressSteps});
    table.add({"expect-frame", "TITLE X Y CX CY", 5, 5, VerbTiming::Started, expectFrame});
    table.add({"expect-client", "TITLE CX CY", 3, 3, VerbTiming::Started, expectClient});
    table.add({"expect-scrollbars", "TITLE H V", 3, 3, VerbTiming::Started, expectScrollbars});
    table.add({"resize", "TITLE CX CY", 3, 3, VerbTiming::Started, resize});
    table.add({"move-frame", "TITLE X Y", 3, 3, VerbTiming::Started, moveFrame});
    table.add({"scroll", "TITLE h|v CMD [POS]", 3, 4, VerbTiming::Started, scroll});
    table.add({"close", "TITLE", 1, 1, VerbTiming::Started, close});
    table.add({"count-windows", "N", 1, 1, VerbTiming::Started, countWindows});
}

VerbResult WindowVerbs::waitWindow(ScenarioContext& context, const VerbArguments& args)
{
    int timeoutMs = 0;
    // Without a second argument the context's timeout applies; only a word that is there but is no
    // duration makes this false. A word of 0.5 gives 500 ms.
    if (!args.optionalSeconds(1, context.timeoutMs(), &timeoutMs))
        return args.wrongArguments();
    VerbResult result = context.poll(
        [&] { return context.inspector().find(args[0]) ? VerbResult::pass() : ScenarioContext::noWindow(args[0]); },
        timeoutMs);
    // Done after a failed wait as well, and the result is kept from before, so the next line
    // starts with an application that has handled its pending work.
    context.driver().waitIdle();
    return result;
}

// Until the picture is finished, then until the window has handled the
// end of its calculation. The calculation thread sets the flag before it
// posts the end, so the flag alone may be seen while the window has not yet
// heard of it: the line also waits for that thread to end (it has posted
// by then), and then for the window to be idle. The thread's id is read
// only after the window thread, which stores it once the thread started,
// has become idle.
VerbResult WindowVerbs::waitDone(ScenarioContext& context, const VerbArguments& args)
{
    int timeoutMs = 0;
    if (!args.optionalSeconds(1, context.timeoutMs(), &timeoutMs))
        return args.wrongArguments();
    using Clock = std::chrono::steady_clock;
    // Fixed before the first poll so that both polls share one timeout: of 5000 ms, a flag seen
    // after 3200 ms leaves the second poll at most 1800 ms.
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    VerbResult result = context.poll([&] { return pictureFinished(context, args[0], FinishedBy::Flag); }, timeoutMs);
    if (result.passed()) {
        context.driver().waitIdle();
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        // The idle wait above may run past the deadline and make the rest negative; it is then
        // raised to 0, so -40 ms becomes 0.
        result = context.poll([&] { return pictureFinished(context, args[0], FinishedBy::ThreadEnded); },
                              std::max<int>(0, static_cast<int>(left.count())));
    }
    context.driver().waitIdle();
    return result;
}

// One try of waitDone's polls. The window and its picture are fetched anew each time, so a picture
// that does not exist yet counts as unfinished and not as an error.
VerbResult WindowVerbs::pictureFinished(ScenarioContext& context, const std::string& name, FinishedBy by)
{
    return context.onWindow(name, [&](const PlotWindowInfo& window) {
        std::optional<PictureInfo> picture = context.inspector().picture(window.frame);
        if (!picture || !picture->finished)
            return VerbResult::seen("the picture is not finished");
        // A thread id of 0 leaves no thread to wait for, so the flag alone decides then.
        if (by == FinishedBy::ThreadEnded && picture->calcThread != 0 &&
            !AppInspector::threadEnded(picture->calcThread))
            return VerbResult::seen("the picture is finished, but its calculation thread has not ended");
        return VerbResult::pass();
    });
}

// Until no window answers to the name and the threads of the windows it
// named have ended: for TITLE every window of that title seen so far, for
// TITLE#N the one it named when the line began.
VerbResult WindowVerbs::waitGone(ScenarioContext& context, const VerbArguments& args)
{
    int timeoutMs = 0;
    if (!args.optionalSeconds(1, context.timeoutMs(), &timeoutMs))
        return args.wrongArguments();
    AppInspector& inspector = context.inspector();
    WindowName name = AppInspector::parseName(args[0]);
    // Looked up once, before polling, and followed by its frame from then on. Looking TITLE#N up
    // again at each try could hit a different window once others of that title have closed.
    std::optional<PlotWindowInfo> target = inspector.find(args[0]);
    std::vector<TID> threads;
    // Rank 1 stands for the title as a whole, so the threads of all its windows are collected; any
    // other rank contributes just the thread of its one target.
    if (name.rank == 1)
        threads = inspector.liveThreads(name.title);
    else if (target)
        threads.push_back(target->thread);
    return context.poll(
        [&] {
            bool present = target ? inspector.exists(target->frame) : false;
            // For a whole title the followed frame is not enough: another window that answers to
            // the name also keeps the line waiting.
            if (name.rank == 1)
                present = present || inspector.find(args[0]);
            if (present)
                return VerbResult::seen("the window is still open");
            // The threads are checked only once the window is gone, as a thread may outlive its
            // window. With no threads collected all_of is true, so a name that matched nothing
            // passes here.
            bool ended = std::all_of(threads.begin(), threads.end(), AppInspector::threadEnded);
            return ended ? VerbResult::pass() : VerbResult::seen("the window thread still runs");
        },
        timeoutMs);
}

// The whole title text must equal the one argument exactly; a part of it does not match.
VerbResult WindowVerbs::expectTitle(ScenarioContext& context, const VerbArguments& args)
{
    return context.poll([&] {
        return context.onWindow(args[0], [&](const PlotWindowInfo& window) {
            std::string text = context.driver().text(window.frame);
            return text == args[1] ? VerbResult::pass() : VerbResult::seen(ScenarioText::quoted(text));
        });
    });
}

// The values P of the titles "TITLE P %" since the window opened, in order.
VerbResult WindowVerbs::expectProgress(ScenarioContext& context, const VerbArguments& args)
{
    // Starts at 1 to skip TITLE. A line with TITLE alone leaves this empty and so expects that no
    // progress was shown.
    std::vector<long long> wanted;
    for (std::size_t i = 1; i < args.size(); ++i) {
        long long value = 0;
        if (!args.integer(i, &value))
            return args.wrongArguments();
        wanted.push_back(value);
    }
    return context.poll([&] {
        return context.onWindow(args[0], [&](const PlotWindowInfo& window) {
            std::vector<long long> shown = context.inspector().progress(window);
            if (shown == wanted)
                return VerbResult::pass();
            return VerbResult::seen(shown.empty() ? "no progress" : "progress " + ScenarioText::numbers(shown));
        });
    });
}

// The percentages shown run FIRST, FIRST + STEP ... without a gap, two at
// least, and end at LAST or before it: a percentage that reaches the window
// after the picture is finished is not shown, so a starved window may miss
// the last ones, never one in between.
VerbResult WindowVerbs::expectProgressSteps(ScenarioContext& context, const VerbArguments& args)
{
    long long first = 0;
    long long step = 0;
    long long last = 0;
    // LAST must leave room for two values: 10 10 20 is accepted, 10 10 15 is not, since 15 is
    // below 10 + 10.
    if (!args.integer(1, &first) || !args.integer(2, &step) || !args.integer(3, &last) || step < 1 ||
        last < first + step)
        return args.wrongArguments();
    return context.poll([&] {
        return context.onWindow(args[0], [&](const PlotWindowInfo& window) {
            std::vector<long long> shown = context.inspector().progress(window);
            // The size test comes first because back() must not be called on an empty list. For 10
            // 10 100, shown values 10 20 30 pass, even though 100 was not reached; 10 30 fails,
            // since the second value has to be 20.
            bool steps = shown.size() >= 2 && shown.back() <= last;
            for (std::size_t i = 0; steps && i < shown.size(); ++i)
                steps = shown[i] == first + static_cast<long long>(i) * step;
            if (steps)
                return VerbResult::pass();
            return VerbResult::seen(shown.empty() ? "no progress" : "progress " + ScenarioText::numbers(shown));
        });
    });
}

// Shared by expectFrame and expectClient. MEMBER selects which handle of the freshly found window
// is measured, and PART whether its position counts. The line must give as many numbers as PART
// compares: four or two.
VerbResult WindowVerbs::expectBox(ScenarioContext& context, const VerbArguments& args, BoxPart part,
                                  HWND PlotWindowInfo::*member)
{
    std::vector<LONG> wanted;
    for (std::size_t i = 1; i < args.size(); ++i) {
        LONG value = 0;
        if (!args.integer(i, &value))
            return args.wrongArguments();
        wanted.push_back(value);
    }
    return context.poll([&] {
        return context.onWindow(args[0], [&](const PlotWindowInfo& window) {
            std::optional<WindowBox> box = context.inspector().box(window.*member);
            // The window may vanish between the lookup and the measuring; that is reported as a
            // failed look like any other.
            if (!box)
                return VerbResult::seen("no such window");
            std::vector<long long> shown{box->cx, box->cy};
            // Put in front so that the order becomes x, y, cx, cy, the order in which the line
            // gives them.
            if (part == BoxPart::PositionAndSize)
                shown.insert(shown.begin(), {box->x, box->y});
            // Both ends are passed, so lists of different length compare unequal and neither is
            // read past its end.
            if (std::equal(shown.begin(), shown.end(), wanted.begin(), wanted.end()))
                return VerbResult::pass();
            return VerbResult::seen(ScenarioText::numbers(shown));
        });
    });
}

VerbResult WindowVerbs::expectFrame(ScenarioContext& context, const VerbArguments& args)
{
    return expectBox(context, args, BoxPart::PositionAndSize, &PlotWindowInfo::frame);
}

// Only the size of the client window is compared, so moving the frame does not affect the outcome.
VerbResult WindowVerbs::expectClient(ScenarioContext& context, const VerbArguments& args)
{
    return expectBox(context, args, BoxPart::SizeOnly, &PlotWindowInfo::client);
}

VerbResult WindowVerbs::expectScrollbars(ScenarioContext& context, const VerbArguments& args)
{
    int horizontal = 0;
    int vertical = 0;
    // H and V are 1 for a bar that is shown and 0 for one that is not; other numbers are wrong
    // arguments, not a failed expectation.
    if (!args.integer(1, &horizontal) || !args.integer(2, &vertical) || horizontal < 0 || horizontal > 1 ||
        vertical < 0 || vertical > 1)
        return args.wrongArguments();
    return context.poll([&] {
        return context.onWindow(args[0], [&](const PlotWindowInfo& window) {
            long long h = context.inspector().barShown(window.frame, window.horzScrollBar) ? 1 : 0;
            long long v = context.inspector().barShown(window.frame, window.vertScrollBar) ? 1 : 0;
            if (h == horizontal && v == vertical)
                return VerbResult::pass();
            return VerbResult::seen(ScenarioText::numbers({h, v}));
        });
    });
}

// Sent once and not polled, because another try would repeat the input.
VerbResult WindowVerbs::resize(ScenarioContext& context, const VerbArguments& args)
{
    LONG cx = 0;
    LONG cy = 0;
    if (!args.integer(1, &cx) || !args.integer(2, &cy))
        return args.wrongArguments();
    return context.onWindow(args[0], [&](const PlotWindowInfo& window) {
        return context.driver().resize(window.frame, cx, cy) ? VerbResult::pass()
                                                              : VerbResult::fail("the frame refused the resize");
    });
}

// The user drags the frame by its title bar to (X, Y) in the main window.
VerbResult WindowVerbs::moveFrame(ScenarioContext& context, const VerbArguments& args)
{
    LONG x = 0;
    LONG y = 0;
    if (!args.integer(1, &x) || !args.integer(2, &y))
        return args.wrongArguments();
    return context.onWindow(args[0], [&](const PlotWindowInfo& window) {
        const bool moved = InputRouter::moveFrame(window.frame, x, y);
        // The move goes to the input router directly and not through the driver, so the wait for
        // its effects is made here, whether or not the frame moved.
        context.driver().waitIdle();
        return moved ? VerbResult::pass() : VerbResult::fail("the frame refused the move");
    });
}

VerbResult WindowVerbs::scroll(ScenarioContext& context, const VerbArguments& args)
{
    USHORT command = 0;
    SHORT position = 0;
    bool axisKnown = args[1] == "h" || args[1] == "v";
    // integer() is also false for an argument that is absent, so POS is read only when the line
    // has it and otherwise stays 0. The types set the ranges: CMD 0 to 65535, POS -32768 to 32767.
    if (!axisKnown || !args.integer(2, &command) || (args.size() > 3 && !args.integer(3, &position)))
        return args.wrongArguments();
    ULONG bar = args[1] == "h" ? FID_HORZSCROLL : FID_VERTSCROLL;
    return context.onWindow(args[0], [&](const PlotWindowInfo& window) {
        if (context.driver().scroll(window.frame, bar, command, position))
            return VerbResult::pass();
        return VerbResult::fail("the scroll bar is not shown or refused the input");
    });
}

// Passing means that the frame accepted the input, not that the window has gone; wait-gone waits
// for that.
VerbResult WindowVerbs::close(ScenarioContext& context, const VerbArguments& args)
{
    return context.onWindow(args[0], [&](const PlotWindowInfo& window) {
        return context.driver().closeFrame(window.frame) ? VerbResult::pass()
                                                          : VerbResult::fail("the frame refused the input");
    });
}

// Polls until the number of plot windows is exactly N, whatever their titles. N is unsigned, so -1
// is a wrong argument, while 0 expects none to be open.
VerbResult WindowVerbs::countWindows(ScenarioContext& context, const VerbArguments& args)
{
    std::size_t wanted = 0;
    if (!args.integer(0, &wanted))
        return args.wrongArguments();
    return context.poll([&] {
        std::size_t count = context.inspector().plotWindows().size();
        return count == wanted ? VerbResult::pass() : VerbResult::seen(std::to_string(count) + " plot windows");
    });
}
