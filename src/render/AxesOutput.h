// The PNG of axes=1: a finished window's picture with the rulers its frame
// shows and a caption of its record around it.
#pragma once

#include <cstdio>
#include <string>

#include "platform/win/FrameRulers.h"

class PlotWindow;
struct AxisMarks;

// The font family and pel size of the labels.
inline constexpr const char* kAxesFontFamily = "DejaVu Sans";
inline constexpr int kAxesFontPels = 12;

enum class AxesWrite { Written, NoFont, Failed };

// The ticks of a ruler axis as the image draws them.
AxisMarks axisMarksOf(const RulerAxis& axis);

// Writes the window's picture framed by its frame's rulers (none where the
// frame has none) and the caption.
AxesWrite writeWindowWithAxes(PlotWindow& window, const std::string& caption, std::FILE* file);
