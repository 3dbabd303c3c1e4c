// Popup menus and file dialogs through the scenario verbs, on a finished
// bifurcation diagram: which file dialog an answer-file answer ends, when
// it is given, where relative paths point, and what popup and expect-item
// leave behind.
#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <optional>

#include "scenario/AppInspector.h"
#include "tools/ScenarioFixture.h"

namespace {

class ScenarioFileAnswerTest : public ScenarioFixture {
protected:
    void SetUp() override
    {
        ScenarioFixture::SetUp();
        for (const char* text : {"menu 5100", "wait-dialog \"\" 30", "press 1", "wait-done LogisticMap 30"})
            ASSERT_EQ(line(text), VerbOutcome::Passed) << output();
    }

    void TearDown() override
    {
        if (!workingDirectory_.empty())
            std::filesystem::current_path(workingDirectory_);
        ScenarioFixture::TearDown();
    }

    void expectLines(const std::vector<std::string>& lines)
    {
        for (const std::string& text : lines)
            ASSERT_EQ(line(text), VerbOutcome::Passed) << output();
    }

    // Makes the scratch folder the working directory until the test ends.
    void workInScratch()
    {
        workingDirectory_ = std::filesystem::current_path();
        std::filesystem::current_path(std::filesystem::path(scratchPath("")));
    }

    std::size_t filesInScratch()
    {
        std::filesystem::create_directories(scratchDirectory());
        auto files = std::filesystem::directory_iterator(scratchDirectory());
        return static_cast<std::size_t>(std::distance(begin(files), end(files)));
    }

    static constexpr const char* BMP_SIZE = "5662";  // 62 + 200 rows of 28 bytes

private:
    std::filesystem::path workingDirectory_;
};

TEST_F(ScenarioFileAnswerTest, AnAnswerEndsTheNextFileDialogOnly)
{
    std::string first = scratchPath("first.bmp");
    expectLines({"answer-file " + first, "popup LogisticMap 104", "expect-file " + first + " " + BMP_SIZE,
                 "popup LogisticMap 104", "print dialog"});
    EXPECT_TRUE(holds(output(), "9: print dialog\n  file dialog \"Save\"\n"));
    EXPECT_EQ(contents(first).substr(0, 2), "BM");
    std::string second = scratchPath("second.bmp");
    expectLines({"answer-file " + second, "expect-file " + second + " " + BMP_SIZE, "print dialog"});
    EXPECT_TRUE(holds(output(), "12: print dialog\n  no dialog\n"));
}

TEST_F(ScenarioFileAnswerTest, CancelEndsTheDialogWithoutAFile)
{
    expectLines({"answer-file cancel", "popup LogisticMap 104", "print dialog", "expect-beeps 0"});
    EXPECT_TRUE(holds(output(), "7: print dialog\n  no dialog\n"));
    EXPECT_EQ(filesInScratch(), 0u);
}

TEST_F(ScenarioFileAnswerTest, RelativePathsAreRelativeToTheWorkingDirectory)
{
    workInScratch();
    expectLines({"answer-file saved.bmp", "popup LogisticMap 104", std::string("expect-file saved.bmp ") + BMP_SIZE});
    EXPECT_TRUE(std::filesystem::exists(scratchDirectory() / "saved.bmp"));
}

// The dialog opens outside any line; the expectation that waits answers it.
TEST_F(ScenarioFileAnswerTest, AWaitingExpectationAnswersADialogThatOpens)
{
    std::string path = scratchPath("late.bmp");
    expectLines({"answer-file " + path});
    HeadlessDriver& driver = runner->driver();
    std::optional<PlotWindowInfo> window = AppInspector(driver).find("LogisticMap");
    ASSERT_TRUE(window);
    ASSERT_TRUE(driver.contextMenu(window->client));
    ASSERT_TRUE(driver.choosePopupItem(104));
    ASSERT_NE(driver.fileDialog(), NULLHANDLE);
    expectLines({"expect-file " + path + " " + BMP_SIZE});
    EXPECT_EQ(driver.fileDialog(), NULLHANDLE);
}

// The file is written when the answering line ends, so the size that is
// not the file's fails at once.
class ScenarioFileSizeTest : public ScenarioFileAnswerTest {
protected:
    int waitTimeoutMs() const override { return FAILING_TIMEOUT_MS; }
};

TEST_F(ScenarioFileSizeTest, ExpectFileComparesTheSize)
{
    std::string path = scratchPath("diagram.bmp");
    expectLines({"answer-file " + path, "popup LogisticMap 104"});
    EXPECT_EQ(line("expect-file " + path + " 5661"), VerbOutcome::Failed);
    EXPECT_TRUE(holds(output(), std::string("seen: ") + BMP_SIZE + " bytes\n"));
}

TEST_F(ScenarioFileAnswerTest, ExpectItemClosesThePopupMenuAgain)
{
    expectLines({"expect-item LogisticMap 101 enabled \"~Info\"", "expect-item LogisticMap 104 enabled"});
    EXPECT_EQ(runner->driver().openPopup(), NULLHANDLE);
    EXPECT_TRUE(runner->driver().noDialog());
}

// A disabled item fails the line instead of closing the menu silently;
// nothing is copied.
TEST_F(ScenarioFileAnswerTest, ChoosingADisabledItemFailsTheLine)
{
    expectLines({"menu 5100", "wait-dialog \"\"", "type 109 9000", "type 113 999999", "press 1",
                 "expect-item LogisticMap 102 disabled"});
    EXPECT_EQ(line("popup LogisticMap 102"), VerbOutcome::Failed);
    EXPECT_TRUE(holds(output(), "seen: item 102 \"~Copy\" is disabled\n"));
    EXPECT_EQ(runner->driver().clipboardBitmap(), NULLHANDLE);
}

}  // namespace
