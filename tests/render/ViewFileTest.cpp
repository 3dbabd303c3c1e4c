// The view file's reader and writer: what the writer makes reads back as
// the same settings, and each malformed file is refused with the line and
// the fault it names.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

#include "render/RenderRun.h"
#include "plot/ViewFile.h"

namespace {

// Order counts: the same fields in another order are not the same settings. The sizes are compared
// first, so the index stays within both lists.
bool sameSettings(const std::vector<FieldSetting>& a, const std::vector<FieldSetting>& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].field != b[i].field || a[i].value != b[i].value)
            return false;
    }
    return true;
}

// The two x bounds differ only after some fifty decimals, while a double holds about 17 digits.
// Both would become the same double, so a conversion anywhere between writer and reader would
// change the text and fail the test.
TEST(ViewFileTest, WrittenViewReadsBackUnchanged)
{
    // Coordinates with more digits than any binary value holds keep them all.
    const std::vector<FieldSetting> view{
        {"xMin", "-0.743643887037158704752191506114774000000000000000012"},
        {"xMax", "-0.743643887037158704752191506114773999999999999999988"},
        {"yMin", "0.131825904205311970493132056385139"},
        {"yMax", "0.131825904205311970493132056385141"},
        {"iterations", "20000"},
        {"resolutionX", "640"},
        {"resolutionY", "480"},
        {"colorMode", "0"},
    };
    // An empty `error` is how a reading reports success, so it is checked before the settings.
    const ViewReading reading = readViewText(viewText(view), viewKeysOf("mandelbrot"));
    EXPECT_EQ(reading.error, "");
    EXPECT_TRUE(sameSettings(reading.settings, view)) << viewText(reading.settings);
}

TEST(ViewFileTest, CommentsBlanksAndSpacesAreSkipped)
{
    // Mixes both kinds of line end, an empty line, leading blanks, a tab on either side and an
    // equals sign without spaces. The values must come out bare, as "3.5" without the blank and
    // the carriage return behind it.
    const ViewReading reading =
        readViewText("# a lambda range\r\n\n  lambdaMin=3.5 \r\n\tlambdaMax =\t3.6\r\n", viewKeysOf("liapunov"));
    EXPECT_EQ(reading.error, "");
    EXPECT_TRUE(sameSettings(reading.settings, {{"lambdaMin", "3.5"}, {"lambdaMax", "3.6"}}));
}

// `error` is a part of the expected message, so long lists of keys can be cut short.
struct MalformedCase {
    const char* name;
    const char* text;
    const char* error;
};

void PrintTo(const MalformedCase& c, std::ostream* out)
{
    *out << c.name;
}

const MalformedCase malformed[] = {
    {"NoEquals", "xMin = -2\nxMax 1\n", "line 2: expected key = value, not xMax 1"},
    {"NoKey", "= -2\n", "line 1: no key before = in = -2"},
    {"NoValue", "xMin =\n", "line 1: xMin has no value"},
    {"TwoValues", "xMin = -2 -1\n", "line 1: xMin = -2 -1 is not one value"},
    {"UnknownKey", "xMin = -2\nzoom = 3\n", "line 2: unknown key zoom (keys: xMin xMax yMin yMax"},
    {"KeyTwice", "xMin = -2\n\nxMin = -1\n", "line 3: xMin is given twice"},
    {"CoordinateMissing", "xMin = -2\nxMax = 1\nyMin = -1\n", "no yMax (a view file holds xMin xMax yMin yMax)"},
    {"Empty", "", "no xMin"},
};

class ViewFileMalformedTest : public ::testing::TestWithParam<MalformedCase> {};

TEST_P(ViewFileMalformedTest, RefusedWithItsLine)
{
    const ViewReading reading = readViewText(GetParam().text, viewKeysOf("mandelbrot"));
    EXPECT_NE(reading.error.find(GetParam().error), std::string::npos) << reading.error;
    EXPECT_NE(reading.error, "");
    // Nothing read before the fault is handed out: in UnknownKey the first line is good, and the
    // settings are empty all the same.
    EXPECT_TRUE(reading.settings.empty());
}

INSTANTIATE_TEST_SUITE_P(Files, ViewFileMalformedTest, ::testing::ValuesIn(malformed),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ViewFileTest, NulInsideTheTextIsRefused)
{
    static const char text[] = "xMin = -2\nxMax = 1\0\nyMin = -1\nyMax = 1\n";
    // The length is passed because a string built from the pointer alone would stop at the NUL
    // after "xMax = 1". The 1 taken off is the terminator the compiler adds to the array.
    const ViewReading reading = readViewText(std::string(text, sizeof text - 1), viewKeysOf("mandelbrot"));
    EXPECT_EQ(reading.error, "not a text file");
}

TEST(ViewFileTest, FileErrorsNameTheFile)
{
    ScratchFolder folder;
    const std::string missing = (folder.path() / "missing.view").string();
    EXPECT_EQ(readViewFile(missing, viewKeysOf("mandelbrot")).error, missing + ": cannot be read");
    // A folder exists but has no text to read, and gets the same message as a missing file.
    EXPECT_EQ(readViewFile(folder.path().string(), viewKeysOf("mandelbrot")).error,
              folder.path().string() + ": cannot be read");
    const std::string bad = (folder.path() / "bad.view").string();
    // The stream closes at the end of the statement, so the text is in the file before
    // readViewFile opens it.
    std::ofstream(bad) << "lambdaMin = 3\n";
    EXPECT_EQ(readViewFile(bad, viewKeysOf("bifurcation")).error,
              bad + ": no lambdaMax (a view file holds lambdaMin lambdaMax)");
}

} // namespace
