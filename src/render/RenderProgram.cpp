#include "render/RenderProgram.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/win/ResourceTable.h"
#include "plot/PicturePng.h"
#include "plot/PlotPicture.h"
#include "plot/PlotPopupMenu.h"
#include "plot/PlotWindow.h"
#include "render/AxesOutput.h"
#include "render/FrameSequence.h"
#include "render/HeadlessSession.h"
#include "render/OutputFile.h"
#include "render/RenderAnalysis.h"
#include "render/RenderCommand.h"
#include "plot/ViewFile.h"
#include "resources/ProgramResources.h"
#include "resources/dlg.h"

namespace {

constexpr int kSuccess = 0;
constexpr int kFailure = 1;
constexpr int kBadUsage = 2;
constexpr const char* kCannotOpen = "Cannot open output file.";
constexpr const char* kWriteFailed = "Fehler beim Schreiben !";
constexpr const char* kNoFont = "no font for the axes' labels: fontconfig finds none (install fonts-dejavu-core)";

int fail(int status, const std::string& line)
{
    std::fprintf(stderr, "vorlix-render: %s\n", line.c_str());
    return status;
}

std::string analysisList()
{
    std::string list;
    for (const std::string& name : renderAnalysisNames())
        list += (list.empty() ? "" : ", ") + name;
    return list;
}

void printHelp()
{
    std::printf("usage: vorlix-render ANALYSIS [FIELD=VALUE ...] [axes=1] -o FILE [--force] [--quiet] [--threads N]\n"
                "                    [--view FILE] [--frames N --to FILE]\n"
                "       vorlix-render --help | --version\n\n"
                "Renders one analysis without a display. FILE's extension picks what is written:\n"
                "  .bmp  the one-bit picture exactly as the window's Write saves it\n"
                "  .png  the picture as the window shows it\n"
                "  .csv  the numbers the picture was drawn from\n\n"
                "  axes=1       a .png with the window's rulers left of and below the picture and\n"
                "               a line of its fields under them, the picture's pels as without\n"
                "               (axes=0, the default: the picture alone)\n"
                "  --force      overwrite an existing FILE\n"
                "  --quiet      no progress bar on standard error\n"
                "  --threads N  calculation lanes, as VORLIX_THREADS=N\n"
                "  --view FILE  the fields of a view file first; FIELD=VALUE overrides them\n"
                "  --frames N   a zoom sequence of N frames, NAME-00001.EXT ... for -o NAME.EXT,\n"
                "               from the fields' view to the view of --to\n"
                "  --to FILE    the view file of the sequence's last frame\n\n"
                "Exit status: 0 written, 1 calculation or file error, 2 bad usage.\n\n"
                "Analyses and their fields (default, then what the dialog accepts):\n");
    for (const std::string& name : renderAnalysisNames())
        std::printf("  %s\n%s", name.c_str(), makeRenderAnalysis(name)->fieldHelp().c_str());
}

// The version the main window's title shows ("- V0.09" gives "0.09").
std::string versionText()
{
    ProgramResources::load();
    const std::string text = ResourceTable::instance().string(IDS_VERSION).value_or("");
    const std::size_t digits = text.find_first_of("0123456789");
    return digits == std::string::npos ? text : text.substr(digits);
}

bool progressShown = false;

// A bar on standard error while it is a terminal.
void showProgress(int percent)
{
    constexpr int kWidth = 40;
    const int filled = percent * kWidth / 100;
    std::fprintf(stderr, "\r[%s%s] %3d %%", std::string(static_cast<std::size_t>(filled), '#').c_str(),
                 std::string(static_cast<std::size_t>(kWidth - filled), ' ').c_str(), percent);
    std::fflush(stderr);
    progressShown = true;
}

void noProgress(int) {}

bool neverInterrupted()
{
    return false;
}

// The messages the application showed, as one line, or the fallback.
std::string messageLine(HeadlessSession& session, const std::string& fallback)
{
    std::string line;
    for (const std::string& message : session.takeMessages())
        line += (line.empty() ? "" : " ") + message;
    return line.empty() ? fallback : line;
}

std::string existsLine(const std::string& path)
{
    return path + " exists; --force overwrites it";
}

bool isNonEmptyFile(const std::string& path)
{
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0;
}

// Writes the picture as PNG, with its axes when asked; the status.
int writePng(PlotWindow& window, const RenderAnalysis& analysis, AxesOption axes, std::FILE* file)
{
    if (axes == AxesOption::Off)
        return writePictureAsPng(*window.picture, file) ? kSuccess : fail(kFailure, kWriteFailed);
    switch (writeWindowWithAxes(window, analysis.caption(), file)) {
    case AxesWrite::Written:
        return kSuccess;
    case AxesWrite::NoFont:
        return fail(kFailure, kNoFont);
    case AxesWrite::Failed:
        break;
    }
    return fail(kFailure, kWriteFailed);
}

// Writes the finished picture or its numbers to the temporary file.
int writeOutput(HeadlessSession& session, RenderAnalysis& analysis, const RenderCommand& command, OutputFile& output)
{
    PlotWindow& window = *session.plotWindow();
    const OutputKind kind = command.kind;
    if (kind == OutputKind::Bmp) {
        if (window.picture->planes * window.picture->bitCount != 1)
            return fail(kFailure, "a BMP file holds one-bit pictures only; write this picture as .png");
        if (!session.choosePopupItem(IDM_POPUP_WRITE) || !session.answerFileDialog(output.temporaryPath()))
            return fail(kFailure, messageLine(session, kCannotOpen));
        const std::vector<std::string> messages = session.takeMessages();
        if (!messages.empty() || !isNonEmptyFile(output.temporaryPath()))
            return fail(kFailure, messageLine(session, kWriteFailed));
    } else {
        std::FILE* file = output.open();
        if (!file)
            return fail(kFailure, kCannotOpen);
        if (kind == OutputKind::Png) {
            const int status = writePng(window, analysis, command.axes, file);
            if (status != kSuccess)
                return status;
        } else if (!analysis.writeData(window, file)) {
            return fail(kFailure, kWriteFailed);
        }
    }
    switch (output.commit()) {
    case CommitResult::Written:
        return kSuccess;
    case CommitResult::Exists:
        return fail(kFailure, existsLine(output.target()));
    case CommitResult::Failed:
        break;
    }
    return fail(kFailure, kWriteFailed);
}

// Starts the window, confirms its dialog, waits for the picture and writes.
int render(RenderAnalysis& analysis, const RenderCommand& command, OutputFile& output)
{
    HeadlessSession session;
    if (!session.start())
        return fail(kFailure, messageLine(session, "the application did not start"));
    if (analysis.startWindow() == 0 || !session.confirmDialog())
        return fail(kFailure, messageLine(session, "the calculation window did not open"));
    const std::string driven = analysis.drive(session);
    if (!driven.empty())
        return fail(kFailure, messageLine(session, driven));
    const bool showBar = !command.quiet && isatty(STDERR_FILENO);
    const bool finished = session.waitPicture(neverInterrupted, showBar ? showProgress : noProgress);
    if (showBar && finished)
        showProgress(100);
    if (progressShown)
        std::fputc('\n', stderr);
    if (!finished)
        return fail(kFailure, messageLine(session, "the calculation did not finish"));
    const int status = writeOutput(session, analysis, command, output);
    session.end();
    return status;
}

// The fields of the view file, checked on their own so that a refusal
// names the file; empty, or the line that refuses it.
std::string readView(const RenderCommand& command, std::vector<FieldSetting>& settings)
{
    const ViewKeys keys = viewKeysOf(command.analysis);
    if (keys.allowed.empty())
        return "--view is refused: " + command.analysis + " has no view file (mandelbrot, bifurcation, liapunov)";
    ViewReading reading = readViewFile(command.view, keys);
    if (!reading.error.empty())
        return reading.error;
    const std::string refusal = makeRenderAnalysis(command.analysis)->apply(reading.settings);
    if (!refusal.empty())
        return command.view + ": " + refusal;
    settings = std::move(reading.settings);
    return {};
}

std::vector<FieldSetting> joinedSettings(std::vector<FieldSetting> first, const std::vector<FieldSetting>& then)
{
    first.insert(first.end(), then.begin(), then.end());
    return first;
}

// Renders one complete file through a temporary file of its own.
int renderFile(RenderAnalysis& analysis, const RenderCommand& command, const std::string& path, Overwrite overwrite)
{
    OutputFile output;
    switch (output.prepare(path, overwrite)) {
    case OutputState::Exists:
        return fail(kFailure, existsLine(path));
    case OutputState::CannotCreate:
        return fail(kFailure, kCannotOpen);
    case OutputState::Ready:
        break;
    }
    const int status = render(analysis, command, output);
    if (status != kSuccess)
        output.discard();
    return status;
}

struct SequenceEnds {
    std::vector<std::pair<std::string, std::string>> ranges;
    std::vector<RangeTexts> from;
    std::vector<RangeTexts> to;
};

// The text of a field as the settings give it last, or its value's.
std::string fieldText(const std::vector<FieldSetting>& settings, const std::string& field,
                      const RenderAnalysis& analysis)
{
    for (auto setting = settings.rbegin(); setting != settings.rend(); ++setting) {
        if (setting->field == field)
            return setting->value;
    }
    return exactDecimalText(*analysis.fieldValue(field));
}

// The ranges of the record's view and of the target's; empty, or the line
// that refuses the target.
std::string sequenceEnds(const RenderCommand& command, const std::vector<FieldSetting>& settings, SequenceEnds& ends)
{
    const ViewKeys keys = viewKeysOf(command.analysis);
    if (keys.ranges.empty())
        return "--frames is refused: " + command.analysis + " has no view to zoom (mandelbrot, bifurcation, liapunov)";
    const ViewReading target = readViewFile(command.target, keys);
    if (!target.error.empty())
        return target.error;
    const std::vector<FieldSetting> targetSettings = joinedSettings(settings, target.settings);
    std::unique_ptr<RenderAnalysis> last = makeRenderAnalysis(command.analysis);
    const std::string refusal = last->apply(targetSettings);
    if (!refusal.empty())
        return command.target + ": " + refusal;
    std::unique_ptr<RenderAnalysis> first = makeRenderAnalysis(command.analysis);
    first->apply(settings);
    ends.ranges = keys.ranges;
    for (const auto& [low, high] : keys.ranges) {
        ends.from.push_back({fieldText(settings, low, *first), fieldText(settings, high, *first)});
        ends.to.push_back({fieldText(targetSettings, low, *last), fieldText(targetSettings, high, *last)});
        if (frameRange(ends.from.back(), ends.to.back(), 2, 3).low.empty())
            return low + " and " + high + " are refused: a sequence needs their ends in decimals";
    }
    return {};
}

// Renders the frames of a zoom sequence in order; a frame whose file
// exists is complete (files appear only by renaming a finished one) and
// is skipped, so a sequence started again goes on where it stopped.
int renderSequence(const RenderCommand& command, const std::vector<FieldSetting>& settings)
{
    SequenceEnds ends;
    const std::string refusal = sequenceEnds(command, settings, ends);
    if (!refusal.empty())
        return fail(kBadUsage, refusal);
    if (command.threads)
        setenv("VORLIX_THREADS", std::to_string(*command.threads).c_str(), 1);
    OutputFile::removeOnSignals();
    const int frames = *command.frames;
    for (int frame = 1; frame <= frames; ++frame) {
        const std::string path = frameFileName(command.output, frame);
        struct stat info {};
        if (lstat(path.c_str(), &info) == 0)
            continue;
        std::vector<FieldSetting> frameSettings = settings;
        for (std::size_t i = 0; i < ends.ranges.size(); ++i) {
            const RangeTexts range = frameRange(ends.from[i], ends.to[i], frame, frames);
            frameSettings.push_back({ends.ranges[i].first, range.low});
            frameSettings.push_back({ends.ranges[i].second, range.high});
        }
        std::unique_ptr<RenderAnalysis> analysis = makeRenderAnalysis(command.analysis);
        const std::string frameRefusal = analysis->apply(frameSettings);
        if (!frameRefusal.empty())
            return fail(kFailure, path + ": " + frameRefusal);
        const int status = renderFile(*analysis, command, path, Overwrite::Refuse);
        if (status != kSuccess)
            return status;
    }
    return kSuccess;
}

} // namespace

int RenderProgram::run(const std::vector<std::string>& arguments)
{
    std::string error;
    const RenderCommand command = parseRenderCommand(arguments, error);
    if (command.help) {
        printHelp();
        return kSuccess;
    }
    if (command.version) {
        std::printf("vorlix-render %s\n", versionText().c_str());
        return kSuccess;
    }
    std::unique_ptr<RenderAnalysis> analysis;
    if (!command.analysis.empty() && !(analysis = makeRenderAnalysis(command.analysis)))
        return fail(kBadUsage, "unknown analysis " + command.analysis + " (analyses: " + analysisList() + ")");
    if (!error.empty())
        return fail(kBadUsage, error + " (see vorlix-render --help)");
    std::vector<FieldSetting> settings;
    if (!command.view.empty()) {
        const std::string viewRefusal = readView(command, settings);
        if (!viewRefusal.empty())
            return fail(kBadUsage, viewRefusal);
    }
    settings = joinedSettings(std::move(settings), command.settings);
    const std::string refusal = analysis->apply(settings);
    if (!refusal.empty())
        return fail(kBadUsage, refusal);
    if (command.frames)
        return renderSequence(command, settings);
    if (command.threads)
        setenv("VORLIX_THREADS", std::to_string(*command.threads).c_str(), 1);
    OutputFile::removeOnSignals();
    return renderFile(*analysis, command, command.output, command.force ? Overwrite::Allow : Overwrite::Refuse);
}
