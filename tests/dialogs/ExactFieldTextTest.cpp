// Fields that keep their exact decimal text: the exact order of decimal
// texts, the reading that compares bounds with the exact value, and what
// such a field shows.
#include "dialogs/FieldText.h"

#include <gtest/gtest.h>

#include <string>

#include "dialogs/NumberText.h"
#include "dialogs/StandardBounds.h"

namespace {

struct OrderCase {
    const char* a;
    const char* b;
    int order;
};

// Digits past the 19th decide; signs, zeros and blanks do not fool it.
TEST(ExactFieldText, DecimalTextsCompareByExactValue)
{
    const OrderCase cases[] = {
        {"0.3000000000000000000000000000001", "0.3000000000000000000000000000003", -1},
        {"-0.3000000000000000000000000000001", "-0.3000000000000000000000000000003", 1},
        {"1.5", "1.500000000000000", 0},
        {"001.50", "1.5", 0},
        {"-0", "0.000", 0},
        {"+.", "0", 0},
        {"-", "0", 0},
        {" 2 ", "2.0", 0},
        {"-1", "1", -1},
        {"10", "9.99999999999999999999999", 1},
        {".5", "0.49999999999999999999999999999", 1},
        {"-0.00000000000000000000000001", "0", -1},
    };
    for (const OrderCase& c : cases) {
        EXPECT_EQ(compareDecimalTexts(c.a, c.b), c.order) << c.a << " vs " << c.b;
        EXPECT_EQ(compareDecimalTexts(c.b, c.a), -c.order) << c.b << " vs " << c.a;
    }
}

// The bounds are compared with the exact text: a text just past a bound
// whose first 19 digits read as the bound is refused; the text is kept
// without its blanks.
TEST(ExactFieldText, ReadingComparesBoundsExactly)
{
    const FieldBounds plane = closedRange(-4.0L, 4.0L);
    struct Case {
        std::string text;
        bool accepted;
        const char* exact;
    };
    const Case cases[] = {
        {"4", true, "4"},
        {"4.0000000000000000000000001", false, ""},
        {"-4.0000000000000000000000001", false, ""},
        {"3.9999999999999999999999999", true, "3.9999999999999999999999999"},
        {"  0.1000000000000000000000000000007 ", true, "0.1000000000000000000000000000007"},
        {"-", true, "0"},
        {"1e-5", false, ""},
        {"abc", false, ""},
        {"0." + std::string(5000, '0') + "1", true, nullptr},
    };
    for (const Case& c : cases) {
        long double value = -7.0L;
        std::string exact = "unchanged";
        EXPECT_EQ(readExactFieldText(c.text, plane, value, exact), c.accepted) << c.text;
        if (!c.accepted) {
            EXPECT_EQ(value, -7.0L);
            continue;
        }
        EXPECT_EQ(exact, c.exact ? std::string(c.exact) : c.text);
        EXPECT_EQ(value, textToExtended(c.text.c_str())) << c.text;
    }
}

// The written 15 decimals wherever they stand for the text's number or the
// text is not the value's; the text itself where they fall short.
TEST(ExactFieldText, DisplayIsWrittenWhereItSuffices)
{
    struct Case {
        std::string exact;
        long double value;
        std::string shown;
    };
    const std::string deep = "0.3000000000000000000000000000001";
    const Case cases[] = {
        {"", -2.5L, "-2.500000000000000"},
        {"-2.5", -2.5L, "-2.500000000000000"},
        {"0.1", textToExtended("0.1"), "0.100000000000000"},
        {deep, textToExtended(deep.c_str()), deep},
        {"0.1234567890123456", textToExtended("0.1234567890123456"), "0.1234567890123456"},
        {deep, 0.5L, "0.500000000000000"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(exactFieldDisplay(c.exact, c.value), c.shown) << c.exact;
}

} // namespace
