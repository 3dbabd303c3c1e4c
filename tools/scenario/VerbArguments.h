// The words of a scenario line after its verb, read as the verb needs them.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "scenario/VerbResult.h"
#include "scenario/WordNumbers.h"

class VerbArguments {
public:
    // WORDS is the whole line, the verb first; USAGE the verb's arguments as
    // the scenario format writes them (for example "TITLE CX CY").
    VerbArguments(std::vector<std::string> words, std::string usage);

    const std::string& verb() const { return words_.front(); }
    std::size_t size() const { return words_.size() - 1; }
    const std::string& operator[](std::size_t index) const { return words_[index + 1]; }
    // Arguments from INDEX on.
    std::vector<std::string> from(std::size_t index) const;

    // Reads argument INDEX as an integer of type T; false when it is not one
    // or does not fit.
    template <typename T>
    bool integer(std::size_t index, T* out) const;
    // Argument INDEX as seconds, in milliseconds; DEFAULTMS when the line
    // has no such argument. False when it is there but not a duration.
    bool optionalSeconds(std::size_t index, int defaultMs, int* ms) const;

    // The failure of a line whose arguments do not fit the verb.
    VerbResult wrongArguments() const;

private:
    std::vector<std::string> words_;
    std::string usage_;
};

template <typename T>
bool VerbArguments::integer(std::size_t index, T* out) const
{
    if (index >= size())
        return false;
    std::optional<long long> value = WordNumbers::integer((*this)[index]);
    if (!value || !std::in_range<T>(*value))
        return false;
    *out = static_cast<T>(*value);
    return true;
}
