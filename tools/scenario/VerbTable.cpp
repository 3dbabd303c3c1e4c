/*
 * Keeps verbs by name; find returns a pointer into the table, or null for an unknown name.
 */
#include "scenario/VerbTable.h"

#include <utility>

void VerbTable::add(Verb verb)
{
    // Copied first, because the move may empty verb.name.
    std::string name = verb.name;
    verbs_[name] = std::move(verb);
}

const Verb* VerbTable::find(const std::string& name) const
{
    auto it = verbs_.find(name);
    return it == verbs_.end() ? nullptr : &it->second;
}
