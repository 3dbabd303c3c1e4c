/*
 * Turns pointer and key lines into calls of the headless driver. The verbs that take one point
 * share atPoint(), which parses the position, finds the window and calls the driver method it was
 * given; drag and move-off need other arguments and do this themselves. Every handler ends in
 * outcome(), which maps the driver's yes or no to a verb result.
 */
#include "scenario/PointerVerbs.h"

#include "platform/testing/HeadlessDriver.h"
#include "scenario/ScenarioContext.h"

void PointerVerbs::addTo(VerbTable& table)
{
    table.add({"move", "TITLE X Y", 3, 3, VerbTiming::Started, move});
    table.add({"move-off", "TITLE", 1, 1, VerbTiming::Started, moveOff});
    table.add({"pointer-down", "TITLE X Y", 3, 3, VerbTiming::Started, buttonDown});
    table.add({"pointer-up", "TITLE X Y", 3, 3, VerbTiming::Started, buttonUp});
    table.add({"click", "TITLE X Y", 3, 3, VerbTiming::Started, click});
    table.add({"dblclick", "TITLE X Y", 3, 3, VerbTiming::Started, doubleClick});
    table.add({"drag", "TITLE X1 Y1 X2 Y2", 5, 5, VerbTiming::Started, drag});
    table.add({"key", "ESC|ENTER|TAB|BACKSPACE|CHARACTER", 1, 1, VerbTiming::Started, key});
}

VerbResult PointerVerbs::outcome(bool accepted)
{
    return accepted ? VerbResult::pass() : VerbResult::fail("the input was refused");
}

// The action is a pointer to a HeadlessDriver method, so a further one-point verb needs only a
// method of the same signature. Bad numbers are rejected before the window is looked up.
VerbResult PointerVerbs::atPoint(ScenarioContext& context, const VerbArguments& args, PointAction action)
{
    LONG x = 0;
    LONG y = 0;
    if (!args.integer(1, &x) || !args.integer(2, &y))
        return args.wrongArguments();
    return context.onWindow(args[0], [&](const PlotWindowInfo& window) {
        return outcome((context.driver().*action)(window.client, x, y));
    });
}

VerbResult PointerVerbs::move(ScenarioContext& context, const VerbArguments& args)
{
    return atPoint(context, args, &HeadlessDriver::pointerMove);
}

// Onto the middle of the frame's vertical scroll bar, or of the frame's
// right border while the bar is not shown.
VerbResult PointerVerbs::moveOff(ScenarioContext& context, const VerbArguments& args)
{
    return context.onWindow(args[0], [&](const PlotWindowInfo& window) {
        AppInspector& inspector = context.inspector();
        // Asked at the time of the move, because the choice of target depends on whether the bar
        // is shown now.
        bool onBar = inspector.barShown(window.frame, window.vertScrollBar);
        HWND target = onBar ? window.vertScrollBar : window.frame;
        std::optional<WindowBox> box = inspector.box(target);
        if (!box)
            return VerbResult::fail("the frame has gone");
        // Relative to the target itself, so the box's own x and y play no part. A bar 16 wide
        // gives x 8; a frame 200 wide gives 199, its last column, as columns count from 0.
        LONG x = onBar ? box->cx / 2 : box->cx - 1;
        return outcome(context.driver().pointerMove(target, x, box->cy / 2));
    });
}

VerbResult PointerVerbs::buttonDown(ScenarioContext& context, const VerbArguments& args)
{
    return atPoint(context, args, &HeadlessDriver::pointerDown);
}

VerbResult PointerVerbs::buttonUp(ScenarioContext& context, const VerbArguments& args)
{
    return atPoint(context, args, &HeadlessDriver::pointerUp);
}

VerbResult PointerVerbs::click(ScenarioContext& context, const VerbArguments& args)
{
    return atPoint(context, args, &HeadlessDriver::click);
}

VerbResult PointerVerbs::doubleClick(ScenarioContext& context, const VerbArguments& args)
{
    return atPoint(context, args, &HeadlessDriver::doubleClick);
}

VerbResult PointerVerbs::drag(ScenarioContext& context, const VerbArguments& args)
{
    LONG x1 = 0;
    LONG y1 = 0;
    LONG x2 = 0;
    LONG y2 = 0;
    // Argument 0 is the title, so the two points take arguments 1 to 4; a single bad number
    // rejects the line before a button goes down.
    if (!args.integer(1, &x1) || !args.integer(2, &y1) || !args.integer(3, &x2) || !args.integer(4, &y2))
        return args.wrongArguments();
    return context.onWindow(args[0], [&](const PlotWindowInfo& window) {
        return outcome(context.driver().drag(window.client, x1, y1, x2, y2));
    });
}

// The key goes to the focus window, which in a dialog is its focused control.
VerbResult PointerVerbs::key(ScenarioContext& context, const VerbArguments& args)
{
    const std::string& name = args[0];
    // Names are matched in capitals exactly. Any one-byte word passes as a character, so "a" and
    // "7" are keys, while "F1" or "esc" is reported as wrong arguments without reaching the
    // driver.
    bool known = name == "ESC" || name == "ENTER" || name == "TAB" || name == "BACKSPACE" || name.size() == 1;
    if (!known)
        return args.wrongArguments();
    return outcome(context.driver().key(name));
}
