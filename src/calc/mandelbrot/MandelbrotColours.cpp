#include "calc/mandelbrot/MandelbrotColours.h"

MandelbrotColours::MandelbrotColours(ColourMode mode, std::int32_t iterations)
    : mode_(mode), iterations_(static_cast<IterationCount>(iterations))
{
}

bool MandelbrotColours::draws(IterationCount count) const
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

std::int32_t MandelbrotColours::colourToSelect(IterationCount count)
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

std::int32_t MandelbrotColours::colourIndexOf(IterationCount count)
{
    return static_cast<std::int32_t>(count % kColourCount);
}
