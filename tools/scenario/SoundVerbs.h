// Verbs on the sounds the application made: beeps (DosBeep) and alarms
// (WinAlarm), each counted since the last expectation of its kind, and
// whether beeps take their real time.
#pragma once

#include <vector>

#include "platform/dos/BeepRecorder.h"
#include "scenario/VerbTable.h"

class SoundVerbs {
public:
    static void addTo(VerbTable& table);

private:
    static VerbResult expectBeeps(ScenarioContext& context, const VerbArguments& args);
    static VerbResult expectAlarms(ScenarioContext& context, const VerbArguments& args);
    static VerbResult realTime(ScenarioContext& context, const VerbArguments& args);

    static std::vector<BeepRecord> beepsSince(std::size_t first);
    static std::vector<ULONG> alarmsSince(std::size_t first);
    static std::string describe(const std::vector<BeepRecord>& beeps);
    // Waits up to the timeout for COUNT() to reach WANTED (at once for
    // none), then until the application is idle.
    static void awaitCount(ScenarioContext& context, std::size_t wanted, const std::function<std::size_t()>& count);
};
