// Scenario lines of arbitrary bytes: a line is either an error without
// words or words that, each written quoted again, read back unchanged.
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "scenario/ScenarioParser.h"

namespace {

// The word as a quoted word: quotes and backslashes escaped.
std::string quoted(const std::string& word)
{
    std::string text = "\"";
    for (char c : word) {
        if (c == '"' || c == '\\')
            text += '\\';
        text += c;
    }
    return text + '"';
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r';
}

// The words of a line without quotes: runs of non-blanks, none for a
// comment.
std::vector<std::string> plainWords(const std::string& text)
{
    std::vector<std::string> words;
    std::size_t pos = 0;
    while (pos < text.size() && isBlank(text[pos]))
        ++pos;
    if (pos < text.size() && text[pos] == '#')
        return words;
    while (pos < text.size()) {
        if (isBlank(text[pos])) {
            ++pos;
            continue;
        }
        std::size_t end = pos;
        while (end < text.size() && !isBlank(text[end]))
            ++end;
        words.push_back(text.substr(pos, end - pos));
        pos = end;
    }
    return words;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const ScenarioLine line = ScenarioParser::parse(text);
    if (!line.error.empty()) {
        fuzzCheck(line.words.empty(), "a malformed line has no words");
        fuzzCheck(text.find('"') != std::string::npos, "only a quote makes a line malformed");
        return 0;
    }
    if (text.find('"') == std::string::npos)
        fuzzCheck(line.words == plainWords(text), "a line without quotes splits at its blanks");
    std::string again;
    for (const std::string& word : line.words)
        again += (again.empty() ? "" : " ") + quoted(word);
    const ScenarioLine reread = ScenarioParser::parse(again);
    fuzzCheck(reread.error.empty() && reread.words == line.words, "quoted words read back unchanged");
    return 0;
}
