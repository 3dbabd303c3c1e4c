// The rulers of a plot window from ticks made by the calculations: any
// range of ticks with a pel and a label becomes one ruler axis.
#pragma once

#include <string>

#include "platform/win/FrameRulers.h"

// Pels between the ticks of the bottom ruler and of the left one, at least.
inline constexpr int kColumnTickSpacing = 50;
inline constexpr int kRowTickSpacing = 40;

template <typename Ticks>
RulerAxis rulerAxis(const std::string& name, const Ticks& ticks)
{
    RulerAxis axis{name, {}};
    for (const auto& tick : ticks)
        axis.ticks.push_back(RulerTick{static_cast<LONG>(tick.pel), tick.label});
    return axis;
}
