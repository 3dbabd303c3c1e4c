// The offscreen bitmap in the display's richest bitmap format.
#pragma once

#include "plot/PlotBitmap.h"

class ColorPlotBitmap : public PlotBitmap {
protected:
    std::size_t chooseFormat(const std::vector<Format>& formats) const override;
};
