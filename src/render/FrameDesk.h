// Rank 0's desk for the frames of a sequence: hands the frames still to be
// rendered out one at a time, to the other ranks as they report ready and
// to rank 0 itself as it finishes one, and writes the files the others
// send through its own temporary file and rename. After the first failure
// it hands out nothing more and keeps that failure's line; a rank is told
// to stop when it next reports.
#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "render/FrameMessage.h"
#include "render/RenderCluster.h"

class FrameDesk {
public:
    // writeFrame(frame, bytes) writes a frame's file; empty, or the line
    // that says why it failed.
    using WriteFrame = std::function<std::string(int frame, const std::vector<std::byte>& bytes)>;

    FrameDesk(RenderCluster& cluster, std::deque<int> frames, WriteFrame writeFrame);

    // Takes every report that has arrived and answers it.
    void serve();
    // Rank 0's own next frame; none when every frame is handed out or a
    // frame failed.
    std::optional<int> takeFrame();
    // Records a failure; only the first one's line is kept.
    void fail(const std::string& line);
    // Whether every other rank has been told to stop.
    bool allStopped() const { return stopped_ == static_cast<std::size_t>(cluster_.ranks() - 1); }
    // The first failure's line, empty when none.
    const std::string& failure() const { return failure_; }

private:
    void take(const ClusterMessage& message);
    void answer(int rank);

    RenderCluster& cluster_;
    std::deque<int> frames_;
    WriteFrame writeFrame_;
    std::string failure_;
    bool failed_ = false;
    std::size_t stopped_ = 0;
};
