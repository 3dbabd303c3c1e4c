// The messages of a sequence's frames between rank 0 and the other ranks:
// a rank reports that it is ready, a frame it rendered (the file's bytes)
// or a frame that failed (the one line that says why); rank 0 answers with
// the next frame to render, or 0 when there is none.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

enum class FrameReportKind { Ready, Rendered, Failed };

struct FrameReport {
    FrameReportKind kind = FrameReportKind::Ready;
    int frame = 0;
    std::vector<std::byte> file; // Rendered: the frame's file
    std::string line; // Failed: why
};

std::vector<std::byte> encodeReport(const FrameReport& report);
// None for bytes that are not a report.
std::optional<FrameReport> decodeReport(const std::vector<std::byte>& bytes);
std::vector<std::byte> encodeFrame(int frame);
// None for bytes that are not a frame number.
std::optional<int> decodeFrame(const std::vector<std::byte>& bytes);
