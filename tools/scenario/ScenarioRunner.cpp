#include "scenario/ScenarioRunner.h"

#include "platform/gpi/GpiApi.h"
#include "scenario/ApplicationVerbs.h"
#include "scenario/ClipboardVerbs.h"
#include "scenario/DialogVerbs.h"
#include "scenario/FileVerbs.h"
#include "scenario/MessageVerbs.h"
#include "scenario/PictureVerbs.h"
#include "scenario/PointerVerbs.h"
#include "scenario/PopupVerbs.h"
#include "scenario/PrintVerbs.h"
#include "scenario/SoundVerbs.h"
#include "scenario/WindowVerbs.h"
#include "shell/VorlixApplication.h"

ScenarioRunner::ScenarioRunner(const ScenarioWindowClasses& classes, std::ostream& out, ScenarioSettings settings)
    : driver_(VorlixApplication::entry()), context_(driver_, classes, out, settings), verbs_(verbs()), out_(out)
{
}

VerbTable ScenarioRunner::verbs()
{
    VerbTable table;
    ApplicationVerbs::addTo(table);
    WindowVerbs::addTo(table);
    PointerVerbs::addTo(table);
    PictureVerbs::addTo(table);
    SoundVerbs::addTo(table);
    MessageVerbs::addTo(table);
    DialogVerbs::addTo(table);
    PopupVerbs::addTo(table);
    FileVerbs::addTo(table);
    ClipboardVerbs::addTo(table);
    PrintVerbs::addTo(table);
    return table;
}

ScenarioStatus ScenarioRunner::run(std::istream& scenario)
{
    std::string text;
    for (int number = 1; std::getline(scenario, text); ++number) {
        if (runLine(number, text) == VerbOutcome::Failed)
            return ScenarioStatus::Failed;
    }
    return finish();
}

// Echoes a line that has words and runs it; a failure is reported and ends
// the application.
VerbOutcome ScenarioRunner::runLine(int number, const std::string& rawText)
{
    if (failed_)
        return VerbOutcome::Failed;
    std::string text = rawText;
    while (!text.empty() && (text.back() == '\r' || text.back() == '\n'))
        text.pop_back();
    ScenarioLine line = ScenarioParser::parse(text);
    if (line.words.empty() && line.error.empty())
        return VerbOutcome::Passed;
    out_ << number << ": " << text << std::endl;
    VerbResult result = line.error.empty() ? execute(line) : VerbResult::fail(line.error);
    if (afterLine_)
        afterLine_();
    if (result.passed()) {
        context_.inspector().plotWindows();
        return VerbOutcome::Passed;
    }
    reportFailure(number, text, result.detail);
    return VerbOutcome::Failed;
}

// Finds the line's verb, checks its argument count and runs it; then a
// file dialog the line brought up gets the answer waiting for it.
VerbResult ScenarioRunner::execute(const ScenarioLine& line)
{
    const Verb* verb = verbs_.find(line.words.front());
    if (!verb)
        return VerbResult::fail("unknown verb " + line.words.front());
    VerbArguments args(line.words, verb->usage);
    if (args.size() < verb->minArgs || args.size() > verb->maxArgs)
        return args.wrongArguments();
    VerbResult ready = prepare(*verb);
    if (!ready.passed())
        return ready;
    VerbResult result = verb->handler(context_, args);
    if (!result.passed() || !driver_.started())
        return result;
    return context_.answerFileDialog();
}

// Starts the application for a verb that needs it, or refuses a verb that
// must come before the start.
VerbResult ScenarioRunner::prepare(const Verb& verb)
{
    if (verb.timing == VerbTiming::BeforeStart && driver_.started())
        return VerbResult::fail(verb.name + " must come before the application starts");
    if (verb.timing == VerbTiming::Started && !driver_.started() && !driver_.start())
        return VerbResult::fail(NOT_STARTED);
    return VerbResult::pass();
}

void ScenarioRunner::reportFailure(int number, const std::string& text, const std::string& detail)
{
    failed_ = true;
    out_ << "line " << number << " failed: " << text << "\n  " << detail << std::endl;
    std::string left = endApplication();
    if (!left.empty())
        out_ << "  the application left behind: " << left << std::endl;
}

ScenarioStatus ScenarioRunner::finish()
{
    if (failed_)
        return ScenarioStatus::Failed;
    std::string left = endApplication();
    if (left.empty())
        return ScenarioStatus::Passed;
    failed_ = true;
    out_ << "the application left behind: " << left << std::endl;
    return ScenarioStatus::Failed;
}

// A file dialog still open would keep its window thread from ever ending,
// so it is cancelled first, as the user would.
std::string ScenarioRunner::endApplication()
{
    for (int attempt = 0; attempt < 10 && driver_.running() && driver_.fileDialog(); ++attempt)
        driver_.answerFile("");
    driver_.endApplication();
    std::string left = driver_.leftovers();
    // A bitmap on the clipboard belongs to the clipboard, not to the
    // application; it goes with the desktop.
    LONG objects = gpiLiveObjects() - (driver_.clipboardBitmap() ? 1 : 0);
    if (objects != 0)
        left += std::to_string(objects) + " graphics objects left; ";
    return left;
}
