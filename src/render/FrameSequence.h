// The views of a zoom sequence from one view to a target in N frames: each
// range's width changes by the same factor from frame to frame, and the
// one point at the same place on screen in both views stays there in every
// frame (the target's centre when the first view is centred on it; a plain
// pan when the widths are equal). Frame 1 is the first view, frame N the
// target, both exactly.
#pragma once

#include <string>

struct ViewRange {
    long double low = 0.0L;
    long double high = 0.0L;
};

// The range of frame `frame` (1 to frames, frames at least 2).
ViewRange frameRange(const ViewRange& from, const ViewRange& to, int frame, int frames);
// The shortest decimal text without exponent that reads back as the value.
std::string exactDecimalText(long double value);
// The file of frame `frame`: NAME.png gives NAME-00001.png.
std::string frameFileName(const std::string& output, int frame);
