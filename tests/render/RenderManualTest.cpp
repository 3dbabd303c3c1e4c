// The manual page of vorlix-render against the program's own --help: every
// analysis, field, default and what it accepts that --help lists stands in
// the page's FIELDS section under its analysis, and every option in OPTIONS.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "render/RenderRun.h"

namespace {

// The page's text with the escaped hyphens of roff as plain ones.
std::string manualText()
{
    std::string text = readWholeFile(VORLIX_RENDER_MANUAL);
    for (std::size_t at = text.find("\\-"); at != std::string::npos; at = text.find("\\-", at))
        text.erase(at, 1);
    return text;
}

// The part of the page from a heading line to the next heading of the
// same or a higher level; empty when the heading is missing.
std::string section(const std::string& text, const std::string& heading)
{
    const std::size_t begin = text.find("\n" + heading + "\n");
    if (begin == std::string::npos)
        return {};
    std::size_t end = text.find("\n.SH ", begin + 1);
    if (heading.rfind(".SS ", 0) == 0)
        end = std::min(end, text.find("\n.SS ", begin + 1));
    return text.substr(begin, end == std::string::npos ? std::string::npos : end + 1 - begin);
}

// The roff lines the page gives one line of --help's field list.
std::string fieldEntry(const std::string& line)
{
    const std::string together = "    and together: ";
    if (line.rfind(together, 0) == 0)
        return ".I together\n" + line.substr(together.size()) + ".";
    const std::size_t equals = line.find('=');
    const std::size_t open = line.find("  (", equals);
    const std::string name = line.substr(4, equals - 4);
    const std::string value = line.substr(equals + 1, open - equals - 1);
    const std::string accepted = line.substr(open + 3, line.size() - open - 4);
    if (value.empty())
        return ".B " + name + "\n" + accepted + "; none by default.";
    return ".BR " + name + " =" + value + "\n" + accepted + ".";
}

TEST(RenderManualTest, FieldsAsHelpListsThem)
{
    ScratchFolder folder;
    const RenderRun help = runRender({"--help"}, folder.path());
    ASSERT_EQ(help.status, 0) << help.errorOutput;
    const std::string manual = manualText();
    const std::string fields = section(manual, ".SH FIELDS");
    ASSERT_FALSE(fields.empty());

    std::istringstream lines(help.output.substr(help.output.find("Analyses and their fields")));
    std::string line;
    std::getline(lines, line);
    std::string analysis;
    std::string part;
    int entries = 0;
    while (std::getline(lines, line)) {
        if (line.rfind("    ", 0) == 0) {
            EXPECT_NE(part.find("\n" + fieldEntry(line) + "\n"), std::string::npos)
                << analysis << ": no entry for the help line\n"
                << line;
            ++entries;
        } else if (line.rfind("  ", 0) == 0) {
            analysis = line.substr(2);
            part = section(fields, ".SS " + analysis);
            EXPECT_FALSE(part.empty()) << "no section for " << analysis;
        }
    }
    EXPECT_GT(entries, 0) << "no field lines in --help";
}

TEST(RenderManualTest, OptionsAsHelpListsThem)
{
    ScratchFolder folder;
    const RenderRun help = runRender({"--help"}, folder.path());
    ASSERT_EQ(help.status, 0) << help.errorOutput;
    const std::string options = section(manualText(), ".SH OPTIONS");
    for (const char* option :
         {"axes=1", "-o", "--force", "--quiet", "--threads", "--view", "--frames", "--to", "--help", "--version"}) {
        EXPECT_NE(help.output.find(option), std::string::npos) << option;
        EXPECT_NE(options.find(std::string(" ") + option), std::string::npos) << option;
    }
}

} // namespace
