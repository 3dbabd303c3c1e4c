// The verbs a scenario may use: for each its arguments, what it needs of the
// application and the handler that runs it. Each group of verbs adds its
// own entries.
#pragma once

#include <cstddef>
#include <limits>
#include <map>
#include <string>

#include "scenario/VerbArguments.h"
#include "scenario/VerbResult.h"

class ScenarioContext;

// When a verb may run: before the application starts, once it has started
// (it is started first if need be), or either way.
enum class VerbTiming { BeforeStart, Started, Any };

// What a line says when the application's own thread could not be started.
inline constexpr const char* NOT_STARTED = "the application could not be started: its thread did not start";

using VerbHandler = VerbResult (*)(ScenarioContext& context, const VerbArguments& args);

// An upper argument count for verbs that take any number of arguments.
constexpr std::size_t ANY_COUNT = std::numeric_limits<std::size_t>::max();

struct Verb {
    std::string name;
    std::string usage;  // its arguments as the scenario format writes them
    std::size_t minArgs = 0;
    std::size_t maxArgs = 0;
    VerbTiming timing = VerbTiming::Started;
    VerbHandler handler = nullptr;
};

class VerbTable {
public:
    // Adds a verb, replacing one of the same name.
    void add(Verb verb);
    const Verb* find(const std::string& name) const;

private:
    std::map<std::string, Verb> verbs_;
};
