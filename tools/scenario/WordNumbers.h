// Numbers written as scenario words: the whole word must be the number.
#pragma once

#include <optional>
#include <string>

class WordNumbers {
public:
    // A decimal integer with an optional sign.
    static std::optional<long long> integer(const std::string& word);
    // A decimal real, as strtold reads it in the C locale.
    static std::optional<long double> real(const std::string& word);
    // Whole milliseconds of a number of seconds (for example 0.5), >= 0.
    static std::optional<int> secondsAsMs(const std::string& word);
};
