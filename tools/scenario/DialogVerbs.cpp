/*
 * Sends input to the active dialog and checks what it shows. Input verbs go through inputTo, which
 * looks for the control once and then acts; expectations on a control go through awaitControl,
 * which repeats the search and the comparison in each look. Both rely on findControl, and no
 * dialog handle is kept between lines, so each line meets whichever dialog is active then. As
 * inputTo does not wait, a script needs wait-dialog before the first input to a new dialog.
 */
#include "scenario/DialogVerbs.h"

#include "scenario/ScenarioContext.h"
#include "scenario/ScenarioText.h"

void DialogVerbs::addTo(VerbTable& table)
{
    table.add({"wait-dialog", "TITLE [SECONDS]", 1, 2, VerbTiming::Started, waitDialog});
    table.add({"type", "ID TEXT", 2, 2, VerbTiming::Started, type});
    table.add({"focus", "ID", 1, 1, VerbTiming::Started, focus});
    table.add({"press", "ID", 1, 1, VerbTiming::Started, press});
    table.add({"slider", "ID POS", 2, 2, VerbTiming::Started, slider});
    table.add({"expect-text", "ID TEXT", 2, 2, VerbTiming::Started, expectText});
    table.add({"expect-check", "ID 0|1", 2, 2, VerbTiming::Started, expectCheck});
    table.add({"expect-readonly", "ID 0|1", 2, 2, VerbTiming::Started, expectReadOnly});
    table.add({"expect-no-dialog", "", 0, 0, VerbTiming::Started, expectNoDialog});
    table.add({"expect-sysmenu", "[ITEM ...]", 0, ANY_COUNT, VerbTiming::Started, expectSystemMenu});
}

std::string DialogVerbs::describeActive(ScenarioContext& context)
{
    HeadlessDriver& driver = context.driver();
    if (!driver.activeDialog())
        return "no dialog";
    return "the dialog " + ScenarioText::quoted(driver.dialogTitle());
}

// The dialog is tested before the control, so the message tells a missing dialog from a missing
// id. The result serves two callers: inputTo returns it as the line's outcome, awaitControl as one
// unmet look.
VerbResult DialogVerbs::findControl(ScenarioContext& context, USHORT id)
{
    HeadlessDriver& driver = context.driver();
    if (!driver.activeDialog())
        return VerbResult::seen("no dialog");
    if (!driver.dialogControl(id))
        return VerbResult::seen(describeActive(context) + " has no control " + std::to_string(id));
    return VerbResult::pass();
}

bool DialogVerbs::flag(const VerbArguments& args, std::size_t index, bool* value)
{
    int number = 0;
    // Anything but 0 and 1 is refused instead of being taken as true, and *value is then left
    // untouched.
    if (!args.integer(index, &number) || number < 0 || number > 1)
        return false;
    *value = number == 1;
    return true;
}

// Until the active dialog has the title; then until the application is
// idle, so that the dialog has placed its focus.
VerbResult DialogVerbs::waitDialog(ScenarioContext& context, const VerbArguments& args)
{
    int timeoutMs = 0;
    if (!args.optionalSeconds(1, context.timeoutMs(), &timeoutMs))
        return args.wrongArguments();
    HeadlessDriver& driver = context.driver();
    VerbResult result = context.poll(
        [&] {
            // Only the active dialog's title is compared; a dialog of that title lying under a
            // newer one does not match.
            if (driver.activeDialog() && driver.dialogTitle() == args[0])
                return VerbResult::pass();
            return VerbResult::seen(describeActive(context));
        },
        timeoutMs);
    // Runs after a timeout too, without changing the result of the poll.
    driver.waitIdle();
    return result;
}

VerbResult DialogVerbs::inputTo(ScenarioContext& context, const VerbArguments& args,
                                const std::function<bool(USHORT id)>& input)
{
    USHORT id = 0;
    if (!args.integer(0, &id))
        return args.wrongArguments();
    // A single search without polling: a control that is not there yet ends the line.
    VerbResult found = findControl(context, id);
    if (!found.passed())
        return found;
    // The control exists at this point, so false from INPUT means that it did not take the input,
    // which is reported differently from a missing control.
    return input(id) ? VerbResult::pass() : VerbResult::fail("the control refused the input");
}

VerbResult DialogVerbs::type(ScenarioContext& context, const VerbArguments& args)
{
    return inputTo(context, args, [&](USHORT id) { return context.driver().type(id, args[1]); });
}

VerbResult DialogVerbs::focus(ScenarioContext& context, const VerbArguments& args)
{
    return inputTo(context, args, [&](USHORT id) { return context.driver().focus(id); });
}

VerbResult DialogVerbs::press(ScenarioContext& context, const VerbArguments& args)
{
    return inputTo(context, args, [&](USHORT id) { return context.driver().press(id); });
}

VerbResult DialogVerbs::slider(ScenarioContext& context, const VerbArguments& args)
{
    SHORT position = 0;
    // POS is parsed ahead of inputTo, so a bad number is reported as wrong arguments even when no
    // dialog is open.
    if (!args.integer(1, &position))
        return args.wrongArguments();
    return inputTo(context, args, [&](USHORT id) { return context.driver().slider(id, position); });
}

VerbResult DialogVerbs::awaitControl(ScenarioContext& context, USHORT id, const std::function<bool()>& matches,
                                     const std::function<std::string()>& shown)
{
    return context.poll([&] {
        // MATCHES() and SHOWN() are called only after the control was found in the same look, so
        // the callers' lambdas need no test for a missing dialog or control.
        VerbResult found = findControl(context, id);
        if (!found.passed())
            return found;
        return matches() ? VerbResult::pass() : VerbResult::seen(shown());
    });
}

VerbResult DialogVerbs::expectText(ScenarioContext& context, const VerbArguments& args)
{
    USHORT id = 0;
    if (!args.integer(0, &id))
        return args.wrongArguments();
    HeadlessDriver& driver = context.driver();
    // The lambdas hold id and driver by reference; that works because awaitControl has finished
    // polling when it returns. The whole text must be equal, not just a part.
    return awaitControl(
        context, id, [&] { return driver.controlText(id) == args[1]; },
        [&] { return ScenarioText::quoted(driver.controlText(id)); });
}

VerbResult DialogVerbs::expectCheck(ScenarioContext& context, const VerbArguments& args)
{
    USHORT id = 0;
    bool checked = false;
    if (!args.integer(0, &id) || !flag(args, 1, &checked))
        return args.wrongArguments();
    HeadlessDriver& driver = context.driver();
    // The state is compared as a number, so a state of 2 matches neither 0 nor 1 and is shown as
    // "check state 2".
    return awaitControl(
        context, id, [&] { return driver.checkState(id) == (checked ? 1 : 0); },
        [&] { return "check state " + std::to_string(driver.checkState(id)); });
}

VerbResult DialogVerbs::expectReadOnly(ScenarioContext& context, const VerbArguments& args)
{
    USHORT id = 0;
    bool readOnly = false;
    if (!args.integer(0, &id) || !flag(args, 1, &readOnly))
        return args.wrongArguments();
    HeadlessDriver& driver = context.driver();
    return awaitControl(
        context, id, [&] { return driver.readOnly(id) == readOnly; },
        [&] { return driver.readOnly(id) ? std::string("read-only") : std::string("editable"); });
}

VerbResult DialogVerbs::expectNoDialog(ScenarioContext& context, const VerbArguments&)
{
    return context.poll([&] {
        // Counts every open dialog, not just the active one. With three open, the message names
        // the active one and adds "and 2 more".
        std::size_t open = context.driver().openDialogs().size();
        if (open == 0)
            return VerbResult::pass();
        return VerbResult::seen(describeActive(context) + (open > 1 ? " and " + std::to_string(open - 1) + " more" : ""));
    });
}

// The items of the active dialog's system menu, in order and complete.
VerbResult DialogVerbs::expectSystemMenu(ScenarioContext& context, const VerbArguments& args)
{
    // Without arguments the list is empty, and the line then passes only if the system menu has no
    // items.
    std::vector<std::string> wanted = args.from(0);
    HeadlessDriver& driver = context.driver();
    return context.poll([&] {
        if (!driver.activeDialog())
            return VerbResult::seen("no dialog");
        std::vector<std::string> items = driver.dialogSystemMenu();
        // Equal vectors have the same length and order, so an extra, missing or moved item is a
        // mismatch.
        if (items == wanted)
            return VerbResult::pass();
        std::string text;
        for (const std::string& item : items)
            text += (text.empty() ? "" : " ") + item;
        return VerbResult::seen(items.empty() ? "no items" : text);
    });
}
