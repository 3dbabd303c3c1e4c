/*
 * Registers a table of verb names with one shared handler that fails. The handler learns from the
 * arguments which verb was used, so a new entry needs only a name and a usage text.
 */
#include "scenario/PendingVerbs.h"

namespace {

struct PendingVerb {
    const char* name;
    const char* usage;
};

constexpr PendingVerb PENDING[] = {
    {"wait-dialog", "TITLE [SECONDS]"},
    {"type", "ID TEXT"},
    {"focus", "ID"},
    {"press", "ID"},
    {"slider", "ID POS"},
    {"key-in-dialog", "NAME"},
    {"expect-text", "ID TEXT"},
    {"expect-check", "ID 0|1"},
    {"expect-readonly", "ID 0|1"},
    {"expect-no-dialog", ""},
    {"expect-sysmenu", "ITEM ..."},
    {"popup", "TITLE ID"},
    {"expect-item", "TITLE ID enabled|disabled [TEXT]"},
    {"answer-file", "PATH|cancel"},
    {"expect-file", "PATH SIZE"},
    {"expect-clipboard", "CX CY"},
    {"dump-clipboard", "FILE"},
};

}  // namespace

void PendingVerbs::addTo(VerbTable& table)
{
    // The bounds 0 and ANY_COUNT admit a line with however many arguments, so it gets the
    // handler's message.
    for (const PendingVerb& verb : PENDING)
        table.add({verb.name, verb.usage, 0, ANY_COUNT, VerbTiming::Any, notYetAvailable});
}

VerbResult PendingVerbs::notYetAvailable(ScenarioContext&, const VerbArguments& args)
{
    return VerbResult::fail(args.verb() + " is not yet available");
}
