// How a Mandelbrot picture turns iteration counts into drawn pixels: which
// counts each colour mode draws, and in colour mode the colour index,
// selected only when it changes. The indexes are those of the presentation
// space's default colour table (0 background, white; 7 neutral, black); the
// shades are the table's, not chosen here.
#pragma once

#include "calc/mandelbrot/EscapeCount.h"

#include <cstdint>

// The values are the parameter record's colorMode.
enum class ColourMode : std::int32_t {
    Colour = 0,     // every count, colour index count mod 16
    BlackWhite = 1, // even counts only, in the surface's current colour
    SetOnly = 2,    // counts equal to the iteration limit only, likewise
};

constexpr std::int32_t kColourCount = 16;
// No colour index: none selected yet, or no change needed.
constexpr std::int32_t kNoColour = -1;

class MandelbrotColours {
public:
    MandelbrotColours(ColourMode mode, std::int32_t iterations);

    // Whether a pixel of this count is drawn at all. Inline: the scan asks
    // for every pixel it computes.
    bool draws(IterationCount count) const
    {
        switch (mode_) {
        case ColourMode::BlackWhite:
            return count % 2 == 0;
        case ColourMode::SetOnly:
            return count == iterations_;
        case ColourMode::Colour:
            break;
        }
        return true;
    }

    // The colour index to select before drawing this count: in colour mode
    // count mod 16 when it differs from the index selected last (it then
    // becomes the selected one), otherwise kNoColour.
    std::int32_t colourToSelect(IterationCount count)
    {
        if (mode_ != ColourMode::Colour) {
            return kNoColour;
        }
        const std::int32_t index = colourIndexOf(count);
        if (index == selected_) {
            return kNoColour;
        }
        selected_ = index;
        return index;
    }

    static std::int32_t colourIndexOf(IterationCount count) { return static_cast<std::int32_t>(count % kColourCount); }

private:
    ColourMode mode_;
    IterationCount iterations_;
    std::int32_t selected_ = kNoColour;
};
