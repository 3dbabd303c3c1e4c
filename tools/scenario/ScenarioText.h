// How the runner writes what it saw: texts quoted as a scenario would quote
// them, numbers separated by blanks.
#pragma once

#include <string>
#include <vector>

class ScenarioText {
public:
    // TEXT in double quotes, with \" and \\ for quotes and backslashes.
    static std::string quoted(const std::string& text);
    static std::string numbers(const std::vector<long long>& values);
};
