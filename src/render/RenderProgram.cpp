#include "render/RenderProgram.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <optional>
#include <string>
#include <thread>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/win/ResourceTable.h"
#include "plot/PicturePng.h"
#include "plot/PlotPicture.h"
#include "plot/PlotPopupMenu.h"
#include "plot/PlotWindow.h"
#include "plot/UnitShare.h"
#include "render/AxesOutput.h"
#include "render/FrameDesk.h"
#include "render/FrameSequence.h"
#include "render/HeadlessSession.h"
#include "render/LocalCluster.h"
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

// The ranks the render runs on; set by run.
RenderCluster* cluster = nullptr;

// Whether failures are kept for rank 0's desk rather than said at once,
// and the last one kept.
bool keepFailures = false;
std::string keptFailure;

// Says one line on standard error, on rank 0 only: the other ranks keep
// it for rank 0 to say.
int fail(int status, const std::string& line)
{
    if (keepFailures || (cluster && cluster->rank() != 0)) {
        keptFailure = line;
        return status;
    }
    std::fprintf(stderr, "vorlix-render: %s\n", line.c_str());
    return status;
}

int ownRank()
{
    return cluster ? cluster->rank() : 0;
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
                "Built with MPI and started by mpirun or srun, every rank renders: frames are handed\n"
                "out, one picture's units split, and rank 0 writes every file.\n\n"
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

// Where a render's result goes: to its file, or nowhere, for a rank that
// only computed units of the picture for rank 0 (the numbers are still
// computed, as rank 0 gathers them).
enum class Delivery { File, Discard };

int discardOutput(RenderAnalysis& analysis, PlotWindow& window, OutputKind kind)
{
    if (kind != OutputKind::Csv)
        return kSuccess;
    std::FILE* nowhere = std::fopen("/dev/null", "w");
    if (!nowhere)
        return fail(kFailure, kCannotOpen);
    const bool written = analysis.writeData(window, nowhere);
    std::fclose(nowhere);
    return written ? kSuccess : fail(kFailure, kWriteFailed);
}

// Writes the finished picture or its numbers to the temporary file.
int writeOutput(HeadlessSession& session, RenderAnalysis& analysis, const RenderCommand& command, OutputFile& output,
                Delivery delivery)
{
    PlotWindow& window = *session.plotWindow();
    const OutputKind kind = command.kind;
    if (delivery == Delivery::Discard)
        return discardOutput(analysis, window, kind);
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
int render(RenderAnalysis& analysis, const RenderCommand& command, OutputFile& output,
           Delivery delivery = Delivery::File, bool (*interrupted)() = neverInterrupted)
{
    HeadlessSession session;
    if (!session.start())
        return fail(kFailure, messageLine(session, "the application did not start"));
    if (analysis.startWindow() == 0 || !session.confirmDialog())
        return fail(kFailure, messageLine(session, "the calculation window did not open"));
    const std::string driven = analysis.drive(session);
    if (!driven.empty())
        return fail(kFailure, messageLine(session, driven));
    const bool showBar = !command.quiet && ownRank() == 0 && isatty(STDERR_FILENO);
    const bool finished = session.waitPicture(interrupted, showBar ? showProgress : noProgress);
    if (showBar && finished)
        showProgress(100);
    if (progressShown)
        std::fputc('\n', stderr);
    progressShown = false;
    if (!finished)
        return fail(kFailure, messageLine(session, "the calculation did not finish"));
    const int status = writeOutput(session, analysis, command, output, delivery);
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

// Claims the temporary file of an output; an empty text, or the line that
// refuses it.
std::string prepareOutput(OutputFile& output, const std::string& path, Overwrite overwrite)
{
    switch (output.prepare(path, overwrite)) {
    case OutputState::Exists:
        return existsLine(path);
    case OutputState::CannotCreate:
        return kCannotOpen;
    case OutputState::Ready:
        break;
    }
    return {};
}

// Renders one complete file through a temporary file of its own.
int renderFile(RenderAnalysis& analysis, const RenderCommand& command, const std::string& path, Overwrite overwrite,
               bool (*interrupted)() = neverInterrupted)
{
    OutputFile output;
    const std::string refusal = prepareOutput(output, path, overwrite);
    if (!refusal.empty())
        return fail(kFailure, refusal);
    const int status = render(analysis, command, output, Delivery::File, interrupted);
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

// The analysis of one frame of a sequence; null, with the line kept by
// fail, when the frame's record is refused.
std::unique_ptr<RenderAnalysis> frameAnalysis(const RenderCommand& command, const std::vector<FieldSetting>& settings,
                                              const SequenceEnds& ends, int frame)
{
    std::vector<FieldSetting> frameSettings = settings;
    for (std::size_t i = 0; i < ends.ranges.size(); ++i) {
        const RangeTexts range = frameRange(ends.from[i], ends.to[i], frame, *command.frames);
        frameSettings.push_back({ends.ranges[i].first, range.low});
        frameSettings.push_back({ends.ranges[i].second, range.high});
    }
    std::unique_ptr<RenderAnalysis> analysis = makeRenderAnalysis(command.analysis);
    const std::string refusal = analysis->apply(frameSettings);
    if (!refusal.empty()) {
        fail(kFailure, frameFileName(command.output, frame) + ": " + refusal);
        return nullptr;
    }
    return analysis;
}

// The frames whose files do not exist, in order: files appear only by
// renaming a finished one, so these are the frames still to render.
std::deque<int> framesToRender(const RenderCommand& command)
{
    std::deque<int> frames;
    for (int frame = 1; frame <= *command.frames; ++frame) {
        struct stat info {};
        if (lstat(frameFileName(command.output, frame).c_str(), &info) != 0)
            frames.push_back(frame);
    }
    return frames;
}

// Writes a frame another rank rendered through a temporary file of its own,
// never over an existing file; empty, or the line that says why not.
std::string writeReceivedFrame(const RenderCommand& command, int frame, const std::vector<std::byte>& bytes)
{
    const std::string path = frameFileName(command.output, frame);
    OutputFile output;
    const std::string refusal = prepareOutput(output, path, Overwrite::Refuse);
    if (!refusal.empty())
        return refusal;
    std::FILE* file = output.open();
    if (!file)
        return kCannotOpen;
    if (std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size())
        return kWriteFailed;
    switch (output.commit()) {
    case CommitResult::Written:
        return {};
    case CommitResult::Exists:
        return existsLine(path);
    case CommitResult::Failed:
        break;
    }
    return kWriteFailed;
}

// The desk rank 0 serves while its own frames are computed.
FrameDesk* activeDesk = nullptr;

bool serveDesk()
{
    if (activeDesk)
        activeDesk->serve();
    return false;
}

// Whether the sequence zooms in: its last view narrower than its first.
bool zoomsIn(const SequenceEnds& ends)
{
    const RangeTexts& from = ends.from.front();
    const RangeTexts& to = ends.to.front();
    const long double fromWidth = std::strtold(from.high.c_str(), nullptr) - std::strtold(from.low.c_str(), nullptr);
    const long double toWidth = std::strtold(to.high.c_str(), nullptr) - std::strtold(to.low.c_str(), nullptr);
    return toWidth < fromWidth;
}

// The order frames are handed out in: with one rank in order; with more
// the deepest first, as a deeper frame mostly costs more and the costliest
// ones handed out last would leave the other ranks idle at the end.
std::deque<int> handOutOrder(std::deque<int> frames, const SequenceEnds& ends)
{
    if (cluster->ranks() > 1 && zoomsIn(ends))
        std::reverse(frames.begin(), frames.end());
    return frames;
}

// Rank 0: renders frames itself as the desk hands them out, the desk
// serving the other ranks all the while, then waits until each has been
// told to stop. With one rank these are the frames in order, the first
// failure ending the sequence.
int gatherSequence(const RenderCommand& command, const std::vector<FieldSetting>& settings, const SequenceEnds& ends)
{
    FrameDesk desk(*cluster, handOutOrder(framesToRender(command), ends),
                   [&command](int frame, const std::vector<std::byte>& bytes) {
                       return writeReceivedFrame(command, frame, bytes);
                   });
    activeDesk = &desk;
    while (const std::optional<int> frame = desk.takeFrame()) {
        std::unique_ptr<RenderAnalysis> analysis = frameAnalysis(command, settings, ends, *frame);
        if (!analysis ||
            renderFile(*analysis, command, frameFileName(command.output, *frame), Overwrite::Refuse, serveDesk) !=
                kSuccess)
            desk.fail(keptFailure);
        desk.serve();
    }
    while (!desk.allStopped()) {
        desk.serve();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    activeDesk = nullptr;
    keepFailures = false;
    return desk.failure().empty() ? kSuccess : fail(kFailure, desk.failure());
}

// A file of this process's own in the temporary folder for a frame's bytes.
std::string scratchPath(const RenderCommand& command, int frame)
{
    const char* folder = std::getenv("TMPDIR");
    const std::string name = "vorlix-render-" + std::to_string(getpid()) + "-" + std::to_string(frame);
    const std::string extension = command.output.substr(command.output.rfind('.'));
    return std::string(folder && *folder ? folder : "/tmp") + "/" + name + extension;
}

bool readBytes(const std::string& path, std::vector<std::byte>& bytes)
{
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return false;
    std::byte buffer[65536];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        bytes.insert(bytes.end(), buffer, buffer + got);
    const bool read = !std::ferror(file);
    std::fclose(file);
    return read;
}

// Renders a frame for rank 0 into a file of its own, then takes its bytes.
FrameReport renderForDesk(const RenderCommand& command, const std::vector<FieldSetting>& settings,
                          const SequenceEnds& ends, int frame)
{
    FrameReport report{FrameReportKind::Failed, frame, {}, {}};
    std::unique_ptr<RenderAnalysis> analysis = frameAnalysis(command, settings, ends, frame);
    const std::string scratch = scratchPath(command, frame);
    if (!analysis || renderFile(*analysis, command, scratch, Overwrite::Allow) != kSuccess) {
        report.line = keptFailure;
        return report;
    }
    const bool read = readBytes(scratch, report.file);
    unlink(scratch.c_str());
    if (!read) {
        report.line = kWriteFailed;
        return report;
    }
    report.kind = FrameReportKind::Rendered;
    return report;
}

// A rank other than 0: reports ready, then renders each frame rank 0 hands
// it and sends the file, until rank 0 answers that there is none.
int serveSequence(const RenderCommand& command, const std::vector<FieldSetting>& settings, const SequenceEnds& ends)
{
    FrameReport report;
    for (;;) {
        cluster->sendMessage(0, encodeReport(report));
        const std::optional<int> frame = decodeFrame(cluster->awaitMessage());
        if (!frame || *frame == 0)
            return kSuccess;
        report = renderForDesk(command, settings, ends, *frame);
    }
}

// The line rank 0 leaves when a signal ends the job, as the launcher ends
// every rank once one of them has died.
constexpr const char* kEndedBySignal =
    "vorlix-render: the job was ended by a signal (a rank failed or the job was cancelled); no file is left half "
    "written";

// Renders the frames of a zoom sequence, handed out among the ranks; a
// frame whose file exists is complete and is skipped, so a sequence
// started again goes on where it stopped.
int renderSequence(const RenderCommand& command, const std::vector<FieldSetting>& settings)
{
    SequenceEnds ends;
    const std::string refusal = sequenceEnds(command, settings, ends);
    if (!refusal.empty())
        return fail(kBadUsage, refusal);
    if (command.threads)
        setenv("VORLIX_THREADS", std::to_string(*command.threads).c_str(), 1);
    OutputFile::removeOnSignals();
    keepFailures = true;
    if (cluster->rank() != 0)
        return serveSequence(command, settings, ends);
    if (cluster->ranks() > 1)
        OutputFile::sayOnSignals(kEndedBySignal);
    return gatherSequence(command, settings, ends);
}

// One picture over every rank: the units of its calculation shared out,
// rank 0 gathering them and writing the file. A failure after the
// calculation has begun ends the whole job, as the other ranks may be
// waiting on the one that failed.
int renderShared(RenderAnalysis& analysis, const RenderCommand& command)
{
    OutputFile output;
    int status = kSuccess;
    if (cluster->rank() == 0) {
        const std::string refusal =
            prepareOutput(output, command.output, command.force ? Overwrite::Allow : Overwrite::Refuse);
        if (!refusal.empty())
            status = fail(kFailure, refusal);
    }
    const int agreed = cluster->agree(status);
    if (agreed != kSuccess)
        return agreed;
    if (cluster->rank() == 0)
        OutputFile::sayOnSignals(kEndedBySignal);
    UnitShare::install(cluster->unitShare());
    status = render(analysis, command, output, cluster->rank() == 0 ? Delivery::File : Delivery::Discard);
    UnitShare::install(nullptr);
    if (status != kSuccess) {
        output.discard();
        if (cluster->rank() == 0) {
            OutputFile::sayOnSignals("");
            cluster->endJob(status);
        }
        cluster->sendMessage(0, encodeReport({FrameReportKind::Failed, 0, {}, keptFailure}));
    }
    OutputFile::sayOnSignals("");
    return cluster->agree(status);
}

int renderPicture(RenderAnalysis& analysis, const RenderCommand& command)
{
    if (command.threads)
        setenv("VORLIX_THREADS", std::to_string(*command.threads).c_str(), 1);
    OutputFile::removeOnSignals();
    if (cluster->ranks() > 1)
        return renderShared(analysis, command);
    return renderFile(analysis, command, command.output, command.force ? Overwrite::Allow : Overwrite::Refuse);
}

int runCommand(const std::vector<std::string>& arguments);

} // namespace

int RenderProgram::run(const std::vector<std::string>& arguments)
{
    LocalCluster local;
    return run(arguments, local);
}

int RenderProgram::run(const std::vector<std::string>& arguments, RenderCluster& ranks)
{
    cluster = &ranks;
    keepFailures = false;
    const int status = runCommand(arguments);
    cluster = nullptr;
    return status;
}

namespace {

int runCommand(const std::vector<std::string>& arguments)
{
    std::string error;
    const RenderCommand command = parseRenderCommand(arguments, error);
    if (command.help) {
        if (ownRank() == 0)
            printHelp();
        return kSuccess;
    }
    if (command.version) {
        if (ownRank() == 0)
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
    return renderPicture(*analysis, command);
}

} // namespace
