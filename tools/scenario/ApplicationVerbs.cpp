/*
 * Turns scenario lines about the whole application into calls on the context's driver, inspector
 * and window classes, or on settings shared by the process: injected faults, the memory ceiling
 * and the display formats. The table built by addTo leads from a verb's name to its handler, which
 * reads its numbers first and returns wrongArguments before it changes anything. Checks on the
 * main window run inside context.poll, so they look again while the application is still getting
 * there. Lines build on each other: desktop comes before start, and fail arms what wait-failed
 * later waits for.
 */
#include "scenario/ApplicationVerbs.h"

#include <chrono>
#include <thread>

#include "platform/dos/MachineMemory.h"
#include "platform/gpi/DisplayFormats.h"
#include "platform/testing/FaultInjector.h"
#include "platform/win/StatusLine.h"
#include "scenario/ScenarioContext.h"
#include "scenario/ScenarioText.h"

// The two numbers are the fewest and the most arguments a line may have. Handlers index args[0]
// without testing the size, so a minimum must cover each argument its handler reads
// unconditionally.
void ApplicationVerbs::addTo(VerbTable& table)
{
    table.add({"desktop", "CX CY", 2, 2, VerbTiming::BeforeStart, desktop});
    table.add({"start", "", 0, 0, VerbTiming::Any, start});
    table.add({"expect-main-title", "TEXT", 1, 1, VerbTiming::Started, expectMainTitle});
    table.add({"expect-main-frame", "X Y CX CY", 4, 4, VerbTiming::Started, expectMainFrame});
    table.add({"expect-status", "TEXT", 1, 1, VerbTiming::Started, expectStatus});
    table.add({"open", "CLASS [FIELD=VALUE ...]", 1, ANY_COUNT, VerbTiming::Started, open});
    table.add({"menu", "ID", 1, 1, VerbTiming::Started, menu});
    table.add({"close-main", "", 0, 0, VerbTiming::Started, closeMain});
    table.add({"expect-exit", "CODE [SECONDS]", 1, 2, VerbTiming::Started, expectExit});
    // Allowed at any time, so that a failure can be armed before start and meet calls made while
    // the application starts.
    table.add({"fail", "CALL [N]", 1, 2, VerbTiming::Any, fail});
    table.add({"memory-limit", "BYTES", 1, 1, VerbTiming::Any, memoryLimit});
    table.add({"wait-failed", "CALL [SECONDS]", 1, 2, VerbTiming::Started, waitFailed});
    table.add({"display-formats", "P,B [P,B ...]", 1, ANY_COUNT, VerbTiming::Any, displayFormats});
    table.add({"sleep", "MS", 1, 1, VerbTiming::Any, sleep});
}

VerbResult ApplicationVerbs::desktop(ScenarioContext& context, const VerbArguments& args)
{
    LONG cx = 0;
    LONG cy = 0;
    // Both sides must be positive: "desktop 640 0" is refused and the driver keeps the size it
    // had.
    if (!args.integer(0, &cx) || !args.integer(1, &cy) || cx <= 0 || cy <= 0)
        return args.wrongArguments();
    context.driver().setDesktopSize(cx, cy);
    return VerbResult::pass();
}

VerbResult ApplicationVerbs::start(ScenarioContext& context, const VerbArguments&)
{
    // The table lets start through at any time, so a second start has to be caught here.
    if (context.driver().started())
        return VerbResult::fail("the application has already started");
    if (!context.driver().start())
        return VerbResult::fail(NOT_STARTED);
    return VerbResult::pass();
}

VerbResult ApplicationVerbs::expectMainTitle(ScenarioContext& context, const VerbArguments& args)
{
    // The frame is fetched anew on each look, since the window may appear or go away while the
    // line waits. The title must match in full; a part of it is not enough.
    return context.poll([&] {
        HWND frame = context.driver().mainFrame();
        if (!frame)
            return VerbResult::seen("no main window");
        std::string text = context.driver().text(frame);
        return text == args[0] ? VerbResult::pass() : VerbResult::seen(ScenarioText::quoted(text));
    });
}

// The main frame's status text (the pointer readout), exactly TEXT.
VerbResult ApplicationVerbs::expectStatus(ScenarioContext& context, const VerbArguments& args)
{
    return context.poll([&] {
        HWND frame = context.driver().mainFrame();
        if (!frame)
            return VerbResult::seen("no main window");
        // Holds 255 characters and the closing zero, so a longer TEXT can never match.
        char text[256];
        WinQueryStatusText(frame, sizeof text, text);
        return args[0] == text ? VerbResult::pass() : VerbResult::seen(ScenarioText::quoted(text));
    });
}

VerbResult ApplicationVerbs::expectMainFrame(ScenarioContext& context, const VerbArguments& args)
{
    // Read once, before the polling starts, so a malformed number ends the line without any
    // waiting.
    WindowBox wanted;
    if (!args.integer(0, &wanted.x) || !args.integer(1, &wanted.y) || !args.integer(2, &wanted.cx) ||
        !args.integer(3, &wanted.cy))
        return args.wrongArguments();
    return context.poll([&] {
        // An empty result stands for a missing main window, which may still appear, so it is
        // reported as something seen and not as a hard failure.
        std::optional<WindowBox> box = context.inspector().box(context.driver().mainFrame());
        if (!box)
            return VerbResult::seen("no main window");
        if (box->x == wanted.x && box->y == wanted.y && box->cx == wanted.cx && box->cy == wanted.cy)
            return VerbResult::pass();
        return VerbResult::seen(ScenarioText::numbers({box->x, box->y, box->cx, box->cy}));
    });
}

// Starts the window thread of CLASS with FIELD=VALUE settings and returns
// once the application is idle, the window open or its start refused; an
// application that has ended (or never started) refuses the line.
VerbResult ApplicationVerbs::open(ScenarioContext& context, const VerbArguments& args)
{
    // A window thread without the application would find no main window
    // and no anchor block to open its window with.
    if (!context.driver().running())
        return VerbResult::fail("the application is not running");
    std::vector<FieldSetting> settings;
    for (const std::string& word : args.from(1)) {
        // Only the first equals sign splits the word: "A=B=C" sets field A to "B=C", and "A=" sets
        // it to nothing. "=B" names no field and is refused.
        std::size_t equals = word.find('=');
        if (equals == std::string::npos || equals == 0)
            return args.wrongArguments();
        settings.push_back({word.substr(0, equals), word.substr(equals + 1)});
    }
    // Reached only when every word has been split, so a bad setting at the end of the line opens
    // no window.
    OpenResult result = context.windowClasses().open(args[0], settings);
    if (!result.error.empty())
        return VerbResult::fail(result.error);
    context.driver().waitIdle();
    return VerbResult::pass();
}

// A pass means that the menu took the input. What the command then did is for later lines to
// check.
VerbResult ApplicationVerbs::menu(ScenarioContext& context, const VerbArguments& args)
{
    USHORT id = 0;
    if (!args.integer(0, &id))
        return args.wrongArguments();
    if (!context.driver().menu(id))
        return VerbResult::fail("the main window's menu refused the input");
    return VerbResult::pass();
}

// Passes once the request is taken, which may be before the application has ended; expect-exit
// waits for the end and checks the code.
VerbResult ApplicationVerbs::closeMain(ScenarioContext& context, const VerbArguments&)
{
    if (!context.driver().closeMain())
        return VerbResult::fail("the main window refused the input");
    return VerbResult::pass();
}

VerbResult ApplicationVerbs::expectExit(ScenarioContext& context, const VerbArguments& args)
{
    int wanted = 0;
    int timeoutMs = 0;
    // Without SECONDS the context's own timeout applies.
    if (!args.integer(0, &wanted) || !args.optionalSeconds(1, context.timeoutMs(), &timeoutMs))
        return args.wrongArguments();
    int code = 0;
    // The waiting happens in the driver, not in poll: an exit code cannot change any more, so a
    // wrong one is reported without another look.
    if (!context.driver().waitExit(timeoutMs, &code))
        return VerbResult::seen("the application still runs");
    if (code != wanted)
        return VerbResult::seen("exit code " + std::to_string(code));
    return VerbResult::pass();
}

VerbResult ApplicationVerbs::fail(ScenarioContext&, const VerbArguments& args)
{
    int count = 1;
    // N is read only when given, otherwise one failure is armed. "fail CALL 3" arms three, while 0
    // is refused because it would arm nothing.
    if (args.size() > 1 && (!args.integer(1, &count) || count < 1))
        return args.wrongArguments();
    FaultInjector::instance().failNext(args[0], count);
    return VerbResult::pass();
}

// The machine gives at most BYTES to one allocation from now on, as a
// smaller machine would.
VerbResult ApplicationVerbs::memoryLimit(ScenarioContext&, const VerbArguments& args)
{
    // Signed and wide, so that a negative number can be read and refused; cast directly, -1 would
    // become the largest unsigned value and lift the limit instead of setting one.
    long long bytes = 0;
    if (!args.integer(0, &bytes) || bytes < 0)
        return args.wrongArguments();
    MachineMemory::setCeiling(static_cast<std::uint64_t>(bytes));
    return VerbResult::pass();
}

// Until every armed failure of CALL has been met: the program has made the
// calls that were to fail, and what follows shows how it took them.
VerbResult ApplicationVerbs::waitFailed(ScenarioContext& context, const VerbArguments& args)
{
    int timeoutMs = 0;
    if (!args.optionalSeconds(1, context.timeoutMs(), &timeoutMs))
        return args.wrongArguments();
    VerbResult result = context.poll(
        [&] {
            // Read once per look, so that the test and the message speak of the same number.
            const int pending = FaultInjector::instance().pending(args[0]);
            if (pending == 0)
                return VerbResult::pass();
            return VerbResult::seen(std::to_string(pending) + " failures of " + args[0] + " not yet met");
        },
        timeoutMs);
    // Runs whether the wait passed or not. The last failure may only just have been met, and the
    // application needs to finish reacting before the next line looks at it.
    context.driver().waitIdle();
    return result;
}

VerbResult ApplicationVerbs::displayFormats(ScenarioContext&, const VerbArguments& args)
{
    std::vector<DisplayFormats::Format> formats;
    for (const std::string& word : args.from(0)) {
        // "1,8" splits into 1 plane and 8 bits. A word without a comma, or with either number
        // below 1, refuses the whole line.
        std::size_t comma = word.find(',');
        if (comma == std::string::npos)
            return args.wrongArguments();
        std::optional<long long> planes = WordNumbers::integer(word.substr(0, comma));
        std::optional<long long> bits = WordNumbers::integer(word.substr(comma + 1));
        if (!planes || !bits || *planes < 1 || *bits < 1)
            return args.wrongArguments();
        formats.emplace_back(static_cast<LONG>(*planes), static_cast<LONG>(*bits));
    }
    // The list is handed over in one piece after the last word has been read, in the order of the
    // line, so a refused line leaves the earlier formats in force.
    DisplayFormats::set(formats);
    return VerbResult::pass();
}

VerbResult ApplicationVerbs::sleep(ScenarioContext&, const VerbArguments& args)
{
    int ms = 0;
    if (!args.integer(0, &ms) || ms < 0)
        return args.wrongArguments();
    // Blocks the thread that runs the line for the full time and looks at nothing meanwhile; 0 is
    // accepted.
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    return VerbResult::pass();
}
