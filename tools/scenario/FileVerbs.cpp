/*
 * Leaves answers for file dialogs in the context and compares what is on disk, or what a file
 * dialog notes, with the line. expect-file and expect-file-note poll, as the application may still
 * be writing or reacting. expect-no-file and expect-file-count look just once, so a line that
 * waits for the application belongs before them. The filesystem queries report through an error
 * code, which keeps a missing file from throwing out of a handler.
 */
#include "scenario/FileVerbs.h"

#include <cstdint>
#include <filesystem>
#include <system_error>

#include "platform/win/WinApi.h"
#include "scenario/ScenarioContext.h"
#include "scenario/ScenarioText.h"

void FileVerbs::addTo(VerbTable& table)
{
    table.add({"answer-file", "PATH|cancel", 1, 1, VerbTiming::Started, answerFile});
    table.add({"expect-file", "PATH SIZE", 2, 2, VerbTiming::Started, expectFile});
    table.add({"expect-file-note", "TEXT", 1, 1, VerbTiming::Started, expectFileNote});
    table.add({"expect-no-file", "PATH", 1, 1, VerbTiming::Started, expectNoFile});
    table.add({"expect-file-count", "N", 1, 1, VerbTiming::Started, expectFileCount});
}

// The answer waits in the context until a file dialog shows (the runner
// looks after every line and while lines wait); a file dialog gives full
// file names, so a relative PATH is made absolute now.
VerbResult FileVerbs::answerFile(ScenarioContext& context, const VerbArguments& args)
{
    // The bare word is reserved; a file of that name can still be given as "./cancel".
    if (args[0] == "cancel") {
        context.setFileAnswer("");
        return VerbResult::pass();
    }
    std::error_code error;
    // The file need not exist yet: in a run from /work, "out.bmp" becomes "/work/out.bmp".
    std::filesystem::path path = std::filesystem::absolute(args[0], error);
    if (error || args[0].empty())
        return args.wrongArguments();
    context.setFileAnswer(path.string());
    return VerbResult::pass();
}

VerbResult FileVerbs::expectFile(ScenarioContext& context, const VerbArguments& args)
{
    std::uintmax_t wanted = 0;
    if (!args.integer(1, &wanted))
        return args.wrongArguments();
    return context.poll([&] {
        std::error_code error;
        std::uintmax_t size = std::filesystem::file_size(args[0], error);
        // Tested before the size is used, because file_size returns the largest possible value
        // when it fails.
        if (error)
            return VerbResult::seen("no file " + args[0]);
        if (size == wanted)
            return VerbResult::pass();
        // A file still being written shows a smaller size for a while, so a mismatch is looked at
        // again until the time is up.
        return VerbResult::seen(std::to_string(size) + " bytes");
    });
}

VerbResult FileVerbs::expectFileNote(ScenarioContext& context, const VerbArguments& args)
{
    return context.poll([&] {
        HWND dialog = context.driver().fileDialog();
        if (!dialog)
            return VerbResult::seen("no file dialog");
        // Room for a full path and some words around it.
        char note[CCHMAXPATH + 64];
        WinQueryFileDlgNote(dialog, sizeof note, note);
        return args[0] == note ? VerbResult::pass() : VerbResult::seen(ScenarioText::quoted(note));
    });
}

VerbResult FileVerbs::expectNoFile(ScenarioContext& context, const VerbArguments& args)
{
    std::error_code error;
    // A file created after this moment goes unnoticed.
    if (std::filesystem::exists(args[0], error))
        return VerbResult::seen("file " + args[0]);
    return VerbResult::pass();
}

VerbResult FileVerbs::expectFileCount(ScenarioContext& context, const VerbArguments& args)
{
    std::uintmax_t wanted = 0;
    if (!args.integer(0, &wanted))
        return args.wrongArguments();
    std::error_code error;
    std::uintmax_t count = 0;
    // Counts the entries directly in the folder, subfolders included, without descending into
    // them; the iterator leaves out "." and "..".
    for (auto it = std::filesystem::directory_iterator(".", error); !error && it != std::filesystem::directory_iterator();
         it.increment(error))
        ++count;
    if (count == wanted)
        return VerbResult::pass();
    return VerbResult::seen(std::to_string(count) + " files");
}
