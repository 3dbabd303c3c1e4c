/*
 * Checks and answers the message boxes the application has open. Both verbs fetch the list of
 * boxes from the driver in each look, so a box that opens while the line waits is noticed.
 */
#include "scenario/MessageVerbs.h"

#include "scenario/ScenarioContext.h"
#include "scenario/ScenarioText.h"

void MessageVerbs::addTo(VerbTable& table)
{
    table.add({"expect-message", "TEXT [TITLE]", 1, 2, VerbTiming::Started, expectMessage});
    table.add({"answer-message", "", 0, 0, VerbTiming::Started, answerMessage});
}

std::string MessageVerbs::describeOpenBoxes(ScenarioContext& context)
{
    HeadlessDriver& driver = context.driver();
    std::string text;
    // Lists each box as its text followed by its caption, with commas between boxes.
    for (HWND box : driver.messageBoxes()) {
        text += text.empty() ? "" : ", ";
        text += ScenarioText::quoted(driver.messageBoxText(box)) + " " +
                ScenarioText::quoted(driver.messageBoxCaption(box));
    }
    return text.empty() ? "no message box" : "message box " + text;
}

VerbResult MessageVerbs::expectMessage(ScenarioContext& context, const VerbArguments& args)
{
    HeadlessDriver& driver = context.driver();
    return context.poll([&] {
        for (HWND box : driver.messageBoxes()) {
            bool textMatches = driver.messageBoxText(box) == args[0];
            // Text and title must match on the same box, but it may be any open one, not only the
            // newest. Without TITLE the caption is ignored.
            bool titleMatches = args.size() < 2 || driver.messageBoxCaption(box) == args[1];
            if (textMatches && titleMatches)
                return VerbResult::pass();
        }
        return VerbResult::seen(describeOpenBoxes(context));
    });
}

// Waits for a message box and presses the default button of the newest.
VerbResult MessageVerbs::answerMessage(ScenarioContext& context, const VerbArguments&)
{
    HeadlessDriver& driver = context.driver();
    VerbResult open = context.poll([&] {
        return driver.messageBoxes().empty() ? VerbResult::seen("no message box") : VerbResult::pass();
    });
    if (!open.passed())
        return open;
    // One line answers one box; with two open, a second answer-message is needed for the other.
    if (!driver.answerMessageBox(driver.messageBoxes().front()))
        return VerbResult::fail("the message box refused the input");
    return VerbResult::pass();
}
