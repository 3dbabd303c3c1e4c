/*
 * Hands out a sequence's frames from one queue, shared by rank 0 and the ranks that send reports.
 * Each message serve polls is decoded, acted on and answered with the next frame or a stop, so a
 * rank gets one answer per report.
 */
#include "render/FrameDesk.h"

#include <utility>

FrameDesk::FrameDesk(RenderCluster& cluster, std::deque<int> frames, WriteFrame writeFrame)
    : cluster_(cluster), frames_(std::move(frames)), writeFrame_(std::move(writeFrame))
{
}

void FrameDesk::serve()
{
    while (std::optional<ClusterMessage> message = cluster_.pollMessage())
        take(*message);
}

std::optional<int> FrameDesk::takeFrame()
{
    if (failed_ || frames_.empty())
        return std::nullopt;
    const int frame = frames_.front();
    frames_.pop_front();
    return frame;
}

void FrameDesk::fail(const std::string& line)
{
    // The flag is kept apart from the text, so a failure with an empty line still stops the
    // handing out.
    if (!failed_)
        failure_ = line;
    failed_ = true;
}

// A rendered frame is written even after a failure: it is complete, and a
// sequence started again then need not render it.
void FrameDesk::take(const ClusterMessage& message)
{
    const std::optional<FrameReport> report = decodeReport(message.bytes);
    if (!report) {
        fail("rank " + std::to_string(message.from) + " sent a report that is not one");
    } else if (report->kind == FrameReportKind::Rendered) {
        const std::string refusal = writeFrame_(report->frame, report->file);
        if (!refusal.empty())
            fail(refusal);
    } else if (report->kind == FrameReportKind::Failed) {
        fail(report->line);
    }
    // Answered last, so a failure just recorded already turns this answer into a stop.
    answer(message.from);
}

void FrameDesk::answer(int rank)
{
    const std::optional<int> frame = takeFrame();
    if (!frame)
        ++stopped_;
    // Frame 0 is the stop sign, so the queue must not hold a frame numbered 0.
    cluster_.sendMessage(rank, encodeFrame(frame.value_or(0)));
}
