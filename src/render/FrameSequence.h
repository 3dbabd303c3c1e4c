// The views of a zoom sequence from one view to a target in N frames: each
// range's width changes by the same factor from frame to frame, and the
// one point at the same place on screen in both views stays there in every
// frame (the target's centre when the first view is centred on it; a plain
// pan when the widths are equal). The ranges are decimal texts, computed in
// as many bits as their digits and the depth of the zoom need; frame 1 is
// the first view's texts, frame N the target's, both as given.
#pragma once

#include <string>

struct RangeTexts {
    std::string low;
    std::string high;
};

// The range of frame `frame` (1 to frames, frames at least 2) as decimals
// without exponent, with digits down to a part in 1e20 of its width; empty
// texts when an end is not a decimal number or a range is empty.
RangeTexts frameRange(const RangeTexts& from, const RangeTexts& to, int frame, int frames);
// The shortest decimal text without exponent that reads back as the value.
std::string exactDecimalText(long double value);
// The file of frame `frame`: NAME.png gives NAME-00001.png.
std::string frameFileName(const std::string& output, int frame);
