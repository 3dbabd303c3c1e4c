/*
 * Checks how many beeps and alarms the application made. Both expectations follow the same path:
 * take the total already expected from the context, wait for enough new sounds, let the
 * application become idle, count again and move the expected total forward. The total moves before
 * the verdict, so the next expectation starts after the sounds seen here.
 */
#include "scenario/SoundVerbs.h"

#include <algorithm>
#include <mutex>

#include "platform/win/Desktop.h"
#include "scenario/ScenarioContext.h"

void SoundVerbs::addTo(VerbTable& table)
{
    // The limits let two arguments through, so the handler itself must refuse a FREQ without a
    // DUR.
    table.add({"expect-beeps", "N [FREQ DUR]", 1, 3, VerbTiming::Started, expectBeeps});
    table.add({"expect-alarms", "N", 1, 1, VerbTiming::Started, expectAlarms});
    table.add({"real-time", "", 0, 0, VerbTiming::Any, realTime});
}

std::vector<BeepRecord> SoundVerbs::beepsSince(std::size_t first)
{
    return BeepRecorder::instance().since(first);
}

std::vector<ULONG> SoundVerbs::alarmsSince(std::size_t first)
{
    // Held until the copy is made, since the list may grow on another thread.
    std::lock_guard<std::recursive_mutex> guard(Desktop::instance().lock());
    const std::vector<ULONG>& all = Desktop::instance().alarms;
    if (first >= all.size())
        return {};
    return std::vector<ULONG>(all.begin() + static_cast<std::ptrdiff_t>(first), all.end());
}

std::string SoundVerbs::describe(const std::vector<BeepRecord>& beeps)
{
    std::string text = std::to_string(beeps.size()) + (beeps.size() == 1 ? " beep" : " beeps");
    for (std::size_t i = 0; i < beeps.size(); ++i)
        text += (i == 0 ? ": " : ", ") + std::to_string(beeps[i].frequency) + " " + std::to_string(beeps[i].duration);
    return text;
}

// The result of the wait is dropped on purpose: the caller counts again and gives the verdict.
// Waiting for idle afterwards lets surplus sounds arrive, so that too many fail as well as too
// few.
void SoundVerbs::awaitCount(ScenarioContext& context, std::size_t wanted, const std::function<std::size_t()>& count)
{
    if (wanted > 0)
        context.poll([&] { return count() >= wanted ? VerbResult::pass() : VerbResult::fail(""); });
    context.driver().waitIdle();
}

// Exactly N beeps since the last expect-beeps, all of FREQ Hz and DUR ms
// when given; the beeps seen count as expected either way.
VerbResult SoundVerbs::expectBeeps(ScenarioContext& context, const VerbArguments& args)
{
    std::size_t wanted = 0;
    ULONG frequency = 0;
    ULONG duration = 0;
    bool tone = args.size() == 3;
    if (!args.integer(0, &wanted) || args.size() == 2 ||
        (tone && (!args.integer(1, &frequency) || !args.integer(2, &duration))))
        return args.wrongArguments();
    // The count is exact however many beeps came; the tones are checked on
    // those the record still keeps.
    const std::size_t first = context.beepsExpected;
    const BeepRecorder& record = BeepRecorder::instance();
    awaitCount(context, wanted, [&] { return record.count() - first; });
    // With 10 expected earlier and a count of 13, seen is 3. The total becomes 13, and a wanted 2
    // fails.
    const std::size_t seen = record.count() - first;
    std::vector<BeepRecord> beeps = beepsSince(first);
    context.beepsExpected = first + seen;
    // Without a tone each beep matches, and an empty list matches too, so the count alone decides.
    bool allOfTone = std::all_of(beeps.begin(), beeps.end(), [&](const BeepRecord& beep) {
        return !tone || beep == BeepRecord{frequency, duration};
    });
    if (seen != wanted || !allOfTone)
        return VerbResult::seen(describe(beeps));
    return VerbResult::pass();
}

VerbResult SoundVerbs::expectAlarms(ScenarioContext& context, const VerbArguments& args)
{
    std::size_t wanted = 0;
    if (!args.integer(0, &wanted))
        return args.wrongArguments();
    std::size_t first = context.alarmsExpected;
    // Each look takes a new copy under the lock, which is not held between looks, so the
    // application can go on sounding alarms.
    awaitCount(context, wanted, [&] { return alarmsSince(first).size(); });
    std::size_t count = alarmsSince(first).size();
    context.alarmsExpected = first + count;
    if (count != wanted)
        return VerbResult::seen(std::to_string(count) + (count == 1 ? " alarm" : " alarms"));
    return VerbResult::pass();
}

VerbResult SoundVerbs::realTime(ScenarioContext& context, const VerbArguments&)
{
    // Allowed before the start as well, so a scenario can choose real timing ahead of the first
    // beep.
    context.driver().setBeepTiming(BeepTimingMode::Real);
    return VerbResult::pass();
}
