/*
 * Turns the argument list into a RenderCommand in one pass from left to right, then checks what
 * only the whole list can show. The pass stops at the first argument it refuses, with the line in
 * error and the command filled up to there. The closing checks run in a fixed order, and each runs
 * only while error is still empty, so one line at most is reported. Nothing here knows the
 * analyses or their fields: names and values go on as text for RenderAnalysis to judge.
 */
#include "render/RenderCommand.h"

#include <charconv>

namespace {

bool endsWith(const std::string& text, const std::string& tail)
{
    // The size test comes first because the subtraction is unsigned and would wrap for a text
    // shorter than the tail.
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// The comparison is case-sensitive, so "a.PNG" has no kind and is refused.
std::optional<OutputKind> kindOf(const std::string& path)
{
    if (endsWith(path, ".bmp"))
        return OutputKind::Bmp;
    if (endsWith(path, ".png"))
        return OutputKind::Png;
    if (endsWith(path, ".csv"))
        return OutputKind::Csv;
    return std::nullopt;
}

std::optional<int> threadCount(const std::string& text)
{
    int value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character that is no digit, so "8x" gives 8 with ptr short of
    // the end and is refused. An empty text, a leading space or "+", and a number too large for
    // int are refused as well.
    if (result.ec != std::errc() || result.ptr != text.data() + text.size() || value < 1 || value > 1024)
        return std::nullopt;
    return value;
}

// A sequence has 2 to 99999 frames, as the five digits of its file names.
std::optional<int> frameCount(const std::string& text)
{
    int value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec != std::errc() || result.ptr != text.data() + text.size() || value < 2 || value > 99999)
        return std::nullopt;
    return value;
}

// The options of a zoom sequence and of a view file, checked together.
std::string sequenceError(const RenderCommand& command)
{
    // An empty target counts as no --to at all, even when the option was given with an empty
    // value.
    if (command.frames && command.target.empty())
        return "--frames needs --to FILE, the view of the last frame";
    if (!command.frames && !command.target.empty())
        return "--to needs --frames N";
    if (command.frames && command.force)
        return "--force is refused with --frames: a complete frame is kept, never rewritten";
    return {};
}

// axes=0 or axes=1; empty, or the line that refuses another value.
std::string readAxes(const std::string& value, AxesOption& axes)
{
    if (value != "0" && value != "1")
        return "axes=" + value + " is refused: axes takes one of 0 1";
    axes = value == "1" ? AxesOption::On : AxesOption::Off;
    return {};
}

// The rulers are drawn around a picture written as PNG only.
std::string axesError(const RenderCommand& command)
{
    // Relies on command.kind having been set from the output name, as its default is Png.
    if (command.axes == AxesOption::On && command.kind != OutputKind::Png)
        return "axes=1 is refused with -o " + command.output + ": the axes are drawn around a .png picture only";
    return {};
}

} // namespace

RenderCommand parseRenderCommand(const std::vector<std::string>& arguments, std::string& error)
{
    RenderCommand command;
    error.clear();
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // Help and version return at once with an empty error, skipping the closing checks, so
        // neither needs an analysis or an output.
        if (argument == "--help" || argument == "-h") {
            command.help = true;
            return command;
        }
        if (argument == "--version") {
            command.version = true;
            return command;
        }
        if (argument == "--force") {
            command.force = true;
        } else if (argument == "--quiet") {
            command.quiet = true;
        } else if (argument == "-o" || argument == "--threads" || argument == "--view" || argument == "--to" ||
                   argument == "--frames") {
            if (i + 1 == arguments.size()) {
                error = argument + " needs a value";
                return command;
            }
            // The next argument is the value whatever it looks like: "-o --force" names a file
            // "--force". A repeated option keeps its last value.
            const std::string& value = arguments[++i];
            if (argument == "-o") {
                command.output = value;
            } else if (argument == "--view") {
                command.view = value;
            } else if (argument == "--to") {
                command.target = value;
            } else if (argument == "--frames") {
                if (!(command.frames = frameCount(value))) {
                    error = "--frames=" + value + " is refused: --frames takes an integer from 2 to 99999";
                    return command;
                }
            } else if (!(command.threads = threadCount(value))) {
                error = "--threads=" + value + " is refused: --threads takes an integer from 1 to 1024";
                return command;
            }
        } else if (!argument.empty() && argument[0] == '-') {
            error = "unknown option " + argument;
            return command;
        } else if (command.analysis.empty()) {
            // The first argument without a dash is the analysis, even one such as "axes=1", so
            // settings must follow the name.
            command.analysis = argument;
        } else {
            const std::size_t equals = argument.find('=');
            // The first "=" divides: "a=b=c" is field "a" with value "b=c", and "a=" passes with
            // an empty value.
            if (equals == std::string::npos || equals == 0) {
                error = "expected FIELD=VALUE, not " + argument;
                return command;
            }
            const std::string field = argument.substr(0, equals);
            // axes belongs to the output, not to the record, so it is kept out of the settings.
            if (field == "axes") {
                if (!(error = readAxes(argument.substr(equals + 1), command.axes)).empty())
                    return command;
            } else {
                // Order and duplicates are kept.
                command.settings.push_back({field, argument.substr(equals + 1)});
            }
        }
    }
    if (command.analysis.empty()) {
        error = "no analysis given";
    } else if (command.output.empty()) {
        error = "no output file given (-o FILE)";
    } else if (std::optional<OutputKind> kind = kindOf(command.output)) {
        command.kind = *kind;
    } else {
        error = "-o " + command.output + " is refused: the file name must end in .bmp, .png or .csv";
    }
    if (error.empty())
        error = sequenceError(command);
    if (error.empty())
        error = axesError(command);
    return command;
}
