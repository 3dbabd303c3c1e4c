/*
 * Turns whole words into numbers and gives nullopt for the rest, the seconds being built on the
 * real parser.
 */
#include "scenario/WordNumbers.h"

#include <charconv>
#include <cctype>
#include <cmath>
#include <cstdlib>

std::optional<long long> WordNumbers::integer(const std::string& word)
{
    const char* first = word.data();
    const char* last = first + word.size();
    // from_chars does not accept a plus sign itself.
    if (first != last && *first == '+')
        ++first;
    long long value = 0;
    auto [end, error] = std::from_chars(first, last, value);
    // Refuses overflow, leftovers as in 12x, and a lone plus.
    if (error != std::errc() || end != last || first == last)
        return std::nullopt;
    return value;
}

std::optional<long double> WordNumbers::real(const std::string& word)
{
    // strtold would skip leading blanks.
    if (word.empty() || std::isspace(static_cast<unsigned char>(word.front())))
        return std::nullopt;
    char* end = nullptr;
    long double value = std::strtold(word.c_str(), &end);
    if (end != word.c_str() + word.size())
        return std::nullopt;
    return value;
}

std::optional<int> WordNumbers::secondsAsMs(const std::string& word)
{
    std::optional<long double> seconds = real(word);
    // real lets inf and nan through; the upper bound keeps the milliseconds within int.
    if (!seconds || !std::isfinite(*seconds) || *seconds < 0 || *seconds > 86400)
        return std::nullopt;
    return static_cast<int>(std::lround(*seconds * 1000));
}
