/*
 * Reads and writes a plot's view as lines of key = value. readViewFile loads a bounded number of
 * bytes and passes them to readViewText, which has readLine check each line against the lists from
 * viewKeysOf and then looks for required keys. The first refusal ends the reading: settings are
 * emptied, and the message goes up in reading.error, with the path put before it.
 */
#include "plot/ViewFile.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <sys/stat.h>

namespace {

// A view file is a few lines; anything longer is not one.
constexpr std::streamsize kLargestFile = 1 << 20;

// Carriage returns count as blanks here, so lines ending in CR LF read like those ending in LF
// alone.
std::string trimmed(const std::string& text)
{
    const std::size_t begin = text.find_first_not_of(" \t\r");
    if (begin == std::string::npos)
        return {};
    const std::size_t end = text.find_last_not_of(" \t\r");
    return text.substr(begin, end + 1 - begin);
}

bool contains(const std::vector<std::string>& names, const std::string& name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

std::string joined(const std::vector<std::string>& names)
{
    std::string text;
    for (const std::string& name : names)
        text += (text.empty() ? "" : " ") + name;
    return text;
}

// Reads one line that is neither blank nor a comment; empty, or why not.
std::string readLine(const std::string& line, const ViewKeys& keys, std::vector<FieldSetting>& settings)
{
    // Only the first = splits the line, so "a=b=c" has key "a" and value "b=c".
    const std::size_t equals = line.find('=');
    if (equals == std::string::npos)
        return "expected key = value, not " + line;
    const std::string key = trimmed(line.substr(0, equals));
    const std::string value = trimmed(line.substr(equals + 1));
    if (key.empty())
        return "no key before = in " + line;
    if (!contains(keys.allowed, key))
        return "unknown key " + key + " (keys: " + joined(keys.allowed) + ")";
    if (value.empty())
        return key + " has no value";
    if (value.find_first_of(" \t") != std::string::npos)
        return key + " = " + value + " is not one value";
    for (const FieldSetting& setting : settings) {
        if (setting.field == key)
            return key + " is given twice";
    }
    settings.push_back({key, value});
    return {};
}

} // namespace

ViewKeys viewKeysOf(const std::string& analysis)
{
    if (analysis == "mandelbrot")
        return {{"xMin", "xMax", "yMin", "yMax", "iterations", "resolutionX", "resolutionY", "colorMode"},
                {"xMin", "xMax", "yMin", "yMax"},
                {{"xMin", "xMax"}, {"yMin", "yMax"}}};
    if (analysis == "bifurcation" || analysis == "liapunov")
        return {{"lambdaMin", "lambdaMax"}, {"lambdaMin", "lambdaMax"}, {{"lambdaMin", "lambdaMax"}}};
    // Any other analysis gets empty lists, with which readLine refuses every key as unknown.
    return {};
}

ViewReading readViewText(const std::string& text, const ViewKeys& keys)
{
    ViewReading reading;
    if (text.find('\0') != std::string::npos) {
        reading.error = "not a text file";
        return reading;
    }
    std::istringstream lines(text);
    std::string line;
    // Blank and comment lines are counted too, so the number in a message matches the line in the
    // file.
    for (int number = 1; std::getline(lines, line); ++number) {
        const std::string content = trimmed(line);
        if (content.empty() || content[0] == '#')
            continue;
        const std::string refusal = readLine(content, keys, reading.settings);
        if (!refusal.empty()) {
            reading.error = "line " + std::to_string(number) + ": " + refusal;
            reading.settings.clear();
            return reading;
        }
    }
    // Checked only after the last line, because the keys may come in any order.
    for (const std::string& key : keys.required) {
        const auto given = [&key](const FieldSetting& setting) { return setting.field == key; };
        if (std::none_of(reading.settings.begin(), reading.settings.end(), given)) {
            reading.error = "no " + key + " (a view file holds " + joined(keys.required) + ")";
            reading.settings.clear();
            return reading;
        }
    }
    return reading;
}

ViewReading readViewFile(const std::string& path, const ViewKeys& keys)
{
    ViewReading reading;
    struct stat info {};
    std::ifstream file;
    // Only regular files are opened: opening a pipe, for example, could block.
    if (stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode))
        file.open(path, std::ios::binary);
    if (!file.is_open()) {
        reading.error = path + ": cannot be read";
        return reading;
    }
    std::string text(static_cast<std::size_t>(kLargestFile) + 1, '\0');
    // Asks for one byte more than the limit, so 1048576 bytes pass and 1048577 show that the file
    // is too large. A shorter file sets eofbit and failbit but not badbit, hence the test of bad()
    // alone.
    file.read(text.data(), kLargestFile + 1);
    if (file.bad()) {
        reading.error = path + ": cannot be read";
        return reading;
    }
    // Cuts off the unused zero bytes, which readViewText would otherwise take for a sign of a file
    // that is not text.
    text.resize(static_cast<std::size_t>(file.gcount()));
    if (text.size() > static_cast<std::size_t>(kLargestFile)) {
        reading.error = path + ": too large for a view file";
        return reading;
    }
    reading = readViewText(text, keys);
    if (!reading.error.empty())
        reading.error = path + ": " + reading.error;
    return reading;
}

// Checks nothing itself: the text reads back only if each key is allowed and given once, and each
// value is nonempty and without blanks.
std::string viewText(const std::vector<FieldSetting>& settings)
{
    std::string text;
    for (const FieldSetting& setting : settings)
        text += setting.field + " = " + setting.value + "\n";
    return text;
}
