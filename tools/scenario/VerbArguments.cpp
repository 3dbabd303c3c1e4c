/*
 * Reads a line's arguments by index, with argument 0 being the word after the verb. The word list
 * must hold at least the verb, because size subtracts one from an unsigned count.
 */
#include "scenario/VerbArguments.h"

#include <utility>

VerbArguments::VerbArguments(std::vector<std::string> words, std::string usage)
    : words_(std::move(words)), usage_(std::move(usage))
{
}

std::vector<std::string> VerbArguments::from(std::size_t index) const
{
    if (index >= size())
        return {};
    return std::vector<std::string>(words_.begin() + 1 + static_cast<std::ptrdiff_t>(index), words_.end());
}

bool VerbArguments::optionalSeconds(std::size_t index, int defaultMs, int* ms) const
{
    if (index >= size()) {
        *ms = defaultMs;
        return true;
    }
    // A bad duration leaves *ms untouched, so the default is not silently used.
    std::optional<int> value = WordNumbers::secondsAsMs((*this)[index]);
    if (!value)
        return false;
    *ms = *value;
    return true;
}

VerbResult VerbArguments::wrongArguments() const
{
    std::string form = verb();
    if (!usage_.empty())
        form += " " + usage_;
    return VerbResult::fail("wrong arguments; the line must read: " + form);
}
