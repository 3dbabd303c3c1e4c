// Splits a scenario line into words: blanks separate words, a word written
// in double quotes may hold blanks (inside it, a backslash before a quote
// or a backslash stands for that character), a line whose first non-blank
// character is # is a comment. Empty and comment lines have no words.
#pragma once

#include <string>
#include <vector>

struct ScenarioLine {
    std::vector<std::string> words;
    std::string error;  // why the line could not be read; empty when it could
};

class ScenarioParser {
public:
    static ScenarioLine parse(const std::string& text);

private:
    static bool isBlank(char c);
    // Reads the quoted word starting at text[pos] (the opening quote) into
    // *word and moves pos past the closing quote; false when it is missing.
    static bool readQuoted(const std::string& text, std::size_t& pos, std::string* word);
    static void readPlain(const std::string& text, std::size_t& pos, std::string* word);
};
