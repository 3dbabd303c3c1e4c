/*
 * Packs the reports and frame numbers that ranks exchange into bytes and unpacks them again. Each
 * decoder must read the fields in the order its encoder wrote them, and gives nothing for a
 * message that is too short, too long or out of range.
 */
#include "render/FrameMessage.h"

#include <cstdint>

#include "plot/UnitBytes.h"

std::vector<std::byte> encodeReport(const FrameReport& report)
{
    std::vector<std::byte> bytes;
    UnitWriter out(bytes);
    writeUnit(out, static_cast<std::int32_t>(report.kind));
    writeUnit(out, static_cast<std::int32_t>(report.frame));
    writeUnit(out, report.file);
    writeUnit(out, std::vector<char>(report.line.begin(), report.line.end()));
    return bytes;
}

std::optional<FrameReport> decodeReport(const std::vector<std::byte>& bytes)
{
    UnitReader in(bytes);
    std::int32_t kind = 0;
    std::int32_t frame = 0;
    FrameReport report;
    std::vector<char> line;
    // The kind is checked before it is cast to the enum; a kind added after Failed would be
    // refused here until the upper limit is moved.
    if (!readUnit(in, kind) || !readUnit(in, frame) || !readUnit(in, report.file) || !readUnit(in, line) ||
        !in.atEnd() || kind < 0 || kind > static_cast<std::int32_t>(FrameReportKind::Failed))
        return std::nullopt;
    report.kind = static_cast<FrameReportKind>(kind);
    report.frame = frame;
    report.line.assign(line.begin(), line.end());
    return report;
}

std::vector<std::byte> encodeFrame(int frame)
{
    std::vector<std::byte> bytes;
    UnitWriter out(bytes);
    writeUnit(out, static_cast<std::int32_t>(frame));
    return bytes;
}

std::optional<int> decodeFrame(const std::vector<std::byte>& bytes)
{
    UnitReader in(bytes);
    std::int32_t frame = 0;
    // 0 is let through because FrameDesk sends it when no frame is left.
    if (!readUnit(in, frame) || !in.atEnd() || frame < 0)
        return std::nullopt;
    return frame;
}
