// Reading scenario lines into words: blanks, quotes and their escapes,
// comments, empty lines and malformed quotes.
#include <gtest/gtest.h>

#include "scenario/ScenarioParser.h"

namespace {

// One line and what it splits into. A malformed line is expected to give no words at all, even
// when good words come before the bad quote.
struct ParseCase {
    const char* name;
    const char* text;
    std::vector<std::string> words;
    bool malformed;
};

class ScenarioParserTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ScenarioParserTest, SplitsTheLineIntoItsWords)
{
    const ParseCase& c = GetParam();
    ScenarioLine line = ScenarioParser::parse(c.text);
    EXPECT_EQ(line.words, c.words);
    // The wording of the error is left open; an empty error is what marks a well-formed line.
    EXPECT_EQ(!line.error.empty(), c.malformed) << line.error;
}

// The cases fix where a character is special. A # begins a comment only as the first non-blank, so
// TestPattern#2 and #FF00FF stay words. A quote opens a quoted word only at the start of a word,
// so a"b is kept as it is. Inside quotes a backslash escapes a quote or a backslash and is
// otherwise kept, which leaves C:\temp\a.pbm intact. A closing quote must be followed by a blank
// or the end of the line.
INSTANTIATE_TEST_SUITE_P(
    LineTable, ScenarioParserTest,
    ::testing::Values(
        ParseCase{"Empty", "", {}, false},
        ParseCase{"OnlyBlanks", " \t  ", {}, false},
        ParseCase{"Comment", "# open TestPattern", {}, false},
        ParseCase{"IndentedComment", "   # a note", {}, false},
        ParseCase{"Words", "resize TestPattern 400 300", {"resize", "TestPattern", "400", "300"}, false},
        ParseCase{"RunsOfBlanksAndTabs", "  click\t\tTestPattern   5 6  ", {"click", "TestPattern", "5", "6"}, false},
        ParseCase{"CarriageReturn", "close-main\r", {"close-main"}, false},
        ParseCase{"HashInsideAWord", "expect-pel TestPattern#2 0 0 #FF00FF",
                  {"expect-pel", "TestPattern#2", "0", "0", "#FF00FF"}, false},
        ParseCase{"QuotedBlanksKept", "expect-main-title \"Vorlix  - - V0.09\"",
                  {"expect-main-title", "Vorlix  - - V0.09"}, false},
        ParseCase{"EmptyQuotedWord", "expect-title TestPattern \"\"", {"expect-title", "TestPattern", ""}, false},
        ParseCase{"EscapedQuoteAndBackslash", R"(expect-message "say \"hi\" \\ bye")",
                  {"expect-message", R"(say "hi" \ bye)"}, false},
        ParseCase{"OtherBackslashKept", R"(dump-picture T "C:\temp\a.pbm")",
                  {"dump-picture", "T", R"(C:\temp\a.pbm)"}, false},
        ParseCase{"QuoteInsidePlainWordKept", "type 101 a\"b", {"type", "101", "a\"b"}, false},
        ParseCase{"TwoQuotedWords", "expect-message \"a b\" \"c d\"", {"expect-message", "a b", "c d"}, false},
        ParseCase{"UnterminatedQuote", "expect-main-title \"Vorlix", {}, true},
        ParseCase{"EscapedClosingQuoteLeavesItOpen", R"(expect-message "abc\")", {}, true},
        ParseCase{"TextGluedToClosingQuote", "expect-message \"abc\"def", {}, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
