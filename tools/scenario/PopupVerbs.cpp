/*
 * Opens the popup menu of a plot window and either chooses an item or reads its state and text.
 * Both verbs go through openWithItem, which leaves the menu open only when it passes; from then on
 * the caller has to choose an item or dismiss the menu. The driver's item calls name no window and
 * act on whichever popup is open, hence the check of its owner first. popup makes a single
 * attempt, while expect-item polls and opens the menu again for each look.
 */
#include "scenario/PopupVerbs.h"

#include "platform/input/InputRouter.h"
#include "scenario/ScenarioContext.h"
#include "scenario/ScenarioText.h"

void PopupVerbs::addTo(VerbTable& table)
{
    table.add({"popup", "TITLE ID", 2, 2, VerbTiming::Started, popup});
    table.add({"expect-item", "TITLE ID enabled|disabled [TEXT]", 3, 4, VerbTiming::Started, expectItem});
}

VerbResult PopupVerbs::openWithItem(ScenarioContext& context, const PlotWindowInfo& window, USHORT id)
{
    if (!context.driver().contextMenu(window.client))
        return VerbResult::seen("no popup menu opened");
    const HWND owner = context.inspector().popupOwner();
    // The menu is asked for on the client but belongs to the frame. Another window lying over the
    // client's centre gets the click instead, and its menu might have an item with the same id.
    if (owner != window.frame) {
        InputRouter::dismissPopup();
        context.driver().waitIdle();
        return VerbResult::seen("the popup menu of " + ownerName(context, owner) +
                                " opened: it covers the centre of the client");
    }
    if (context.inspector().popupHasItem(id))
        return VerbResult::pass();
    InputRouter::dismissPopup();
    return VerbResult::seen("the popup menu has no item " + std::to_string(id));
}

// The full list goes to nameOf along with the window. An owner that is not a plot window gets a
// general description.
std::string PopupVerbs::ownerName(ScenarioContext& context, HWND owner)
{
    const std::vector<PlotWindowInfo> windows = context.inspector().plotWindows();
    for (const PlotWindowInfo& window : windows) {
        if (window.frame == owner)
            return ScenarioText::quoted(AppInspector::nameOf(window, windows));
    }
    return "another window";
}

// A disabled item fails the line: choosing it would close the menu without
// a command, and the line would pass although nothing happened.
VerbResult PopupVerbs::popup(ScenarioContext& context, const VerbArguments& args)
{
    USHORT id = 0;
    if (!args.integer(1, &id))
        return args.wrongArguments();
    // Not polled: an item that is disabled now fails the line, so expect-item is the way to wait
    // for it to become enabled.
    return context.onWindow(args[0], [&](const PlotWindowInfo& window) {
        VerbResult opened = openWithItem(context, window, id);
        if (!opened.passed())
            return opened;
        HeadlessDriver& driver = context.driver();
        if (!driver.popupItemEnabled(id)) {
            // Read while the menu is still open, as the text is needed after it has been
            // dismissed.
            const std::string text = driver.popupItemText(id);
            InputRouter::dismissPopup();
            driver.waitIdle();
            return VerbResult::seen("item " + std::to_string(id) + " " + ScenarioText::quoted(text) + " is disabled");
        }
        if (!driver.choosePopupItem(id))
            return VerbResult::fail("the popup menu refused the input");
        return VerbResult::pass();
    });
}

// Needs the menu open with item ID in it, and leaves closing it to the caller.
VerbResult PopupVerbs::compareItem(ScenarioContext& context, const VerbArguments& args, USHORT id, bool enabled)
{
    HeadlessDriver& driver = context.driver();
    bool isEnabled = driver.popupItemEnabled(id);
    std::string text = driver.popupItemText(id);
    // With three arguments the state alone decides, and the size test keeps args[3] from being
    // read.
    bool textMatches = args.size() < 4 || text == args[3];
    if (isEnabled == enabled && textMatches)
        return VerbResult::pass();
    return VerbResult::seen(std::string(isEnabled ? "enabled" : "disabled") + " " + ScenarioText::quoted(text));
}

// Each look opens the menu (the window brings it up to date), reads the
// item and closes the menu again without a choice.
VerbResult PopupVerbs::expectItem(ScenarioContext& context, const VerbArguments& args)
{
    USHORT id = 0;
    // A misspelt state such as "enable" is refused here; otherwise it would silently count as
    // disabled.
    bool stateKnown = args[2] == "enabled" || args[2] == "disabled";
    if (!args.integer(1, &id) || !stateKnown)
        return args.wrongArguments();
    bool enabled = args[2] == "enabled";
    return context.poll([&] {
        return context.onWindow(args[0], [&](const PlotWindowInfo& window) {
            VerbResult opened = openWithItem(context, window, id);
            if (!opened.passed())
                return opened;
            // Kept until the menu is closed, so that a match and a mismatch both leave the screen
            // clear for the next look.
            VerbResult result = compareItem(context, args, id, enabled);
            InputRouter::dismissPopup();
            context.driver().waitIdle();
            return result;
        });
    });
}
