/*
 * Cuts a line into words in one pass from left to right. The helpers share the position by
 * reference and leave it just past what they read, so parse goes on from there. An error clears
 * the words already found, so a caller gets words or an error but not both.
 */
#include "scenario/ScenarioParser.h"

bool ScenarioParser::isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r';
}

// Words left to right; a malformed quote makes the whole line an error.
ScenarioLine ScenarioParser::parse(const std::string& text)
{
    ScenarioLine line;
    std::size_t pos = 0;
    while (pos < text.size() && isBlank(text[pos]))
        ++pos;
    // Tested only ahead of the first word: in `a #b` the second word is #b.
    if (pos < text.size() && text[pos] == '#')
        return line;
    while (pos < text.size()) {
        if (isBlank(text[pos])) {
            ++pos;
            continue;
        }
        std::string word;
        if (text[pos] == '"') {
            if (!readQuoted(text, pos, &word)) {
                line.words.clear();
                line.error = "a quoted word has no closing quote";
                return line;
            }
            // Refuses `"a"b` rather than reading it as two words.
            if (pos < text.size() && !isBlank(text[pos])) {
                line.words.clear();
                line.error = "a closing quote must end its word";
                return line;
            }
        } else {
            readPlain(text, pos, &word);
        }
        line.words.push_back(std::move(word));
    }
    return line;
}

bool ScenarioParser::readQuoted(const std::string& text, std::size_t& pos, std::string* word)
{
    for (++pos; pos < text.size(); ++pos) {
        char c = text[pos];
        if (c == '"') {
            ++pos;
            return true;
        }
        // Other backslashes stay as written, so C:\temp needs no doubling.
        bool escape = c == '\\' && pos + 1 < text.size() && (text[pos + 1] == '"' || text[pos + 1] == '\\');
        if (escape)
            c = text[++pos];
        word->push_back(c);
    }
    return false;
}

// A quote inside a plain word is an ordinary character: a"b is one word.
void ScenarioParser::readPlain(const std::string& text, std::size_t& pos, std::string* word)
{
    while (pos < text.size() && !isBlank(text[pos]))
        word->push_back(text[pos++]);
}
