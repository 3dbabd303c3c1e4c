// The file a render writes: a temporary file in the target's folder,
// renamed to the target only when complete, so an interrupted or failed
// render leaves nothing behind; SIGINT and SIGTERM remove the temporary
// file before the process ends by the signal.
#pragma once

#include <cstdio>
#include <string>

enum class Overwrite { Refuse, Allow };
enum class OutputState { Ready, Exists, CannotCreate };
enum class CommitResult { Written, Exists, Failed };

class OutputFile {
public:
    OutputFile() = default;
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // Claims a fresh temporary name beside the target (no file left under
    // it); Exists when the target exists and may not be overwritten.
    OutputState prepare(const std::string& target, Overwrite overwrite);
    const std::string& target() const { return target_; }
    const std::string& temporaryPath() const { return temporary_; }
    // Opens the temporary file for writing; null when it cannot be created.
    std::FILE* open();
    // Closes what open gave and renames the temporary file to the target,
    // without replacing a target that appeared meanwhile unless overwriting
    // is allowed; on Exists or Failed the temporary file is removed.
    CommitResult commit();
    // Removes the temporary file.
    void discard();

    // Installs the handlers that remove the temporary file on SIGINT and
    // SIGTERM.
    static void removeOnSignals();
    // A line the handlers also write to standard error; empty for none.
    static void sayOnSignals(const std::string& line);
    // Removes the temporary file in hand now, for a process about to end
    // without its destructors.
    static void removePending();

private:
    std::string target_;
    Overwrite overwrite_ = Overwrite::Refuse;
    std::string temporary_;
    std::FILE* file_ = nullptr;
    int slot_ = -1; // the signal handler's record of the temporary file
};
