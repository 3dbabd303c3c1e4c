/*
 * Writes values for messages; quoted escapes just what ScenarioParser unescapes, so a"b becomes
 * "a\"b" and parses back to the same word.
 */
#include "scenario/ScenarioText.h"

std::string ScenarioText::quoted(const std::string& text)
{
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\')
            out += '\\';
        out += c;
    }
    return out + "\"";
}

std::string ScenarioText::numbers(const std::vector<long long>& values)
{
    std::string out;
    for (long long value : values)
        out += (out.empty() ? "" : " ") + std::to_string(value);
    return out;
}
