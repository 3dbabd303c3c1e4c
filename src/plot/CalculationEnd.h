// The last thing a calculation thread does with its picture and job.
#pragma once

#include <atomic>
#include <cstdint>

#include "platform/win/WinTypes.h"

struct PlotPicture;

enum class CalculationEnd { Completed, Stopped };

// When completed, waits until the window has handled what the thread
// posted (its progress is not shown once the picture is finished). Sets
// the picture's `finished`, then the job's, then (when completed) posts
// UM_CALCDONE to `client`. The picture comes first: once the window
// sees the job's flag it may release the job and then the window with its
// picture, so the thread touches neither afterwards.
void endCalculation(PlotPicture& picture, std::atomic<std::int32_t>& jobFinished, HWND client, CalculationEnd end);
