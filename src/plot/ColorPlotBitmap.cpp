#include "plot/ColorPlotBitmap.h"

// The first format whose planes x bits per pel is largest.
std::size_t ColorPlotBitmap::chooseFormat(const std::vector<Format>& formats) const
{
    std::size_t chosen = 0;
    LONG best = 0;
    for (std::size_t i = 0; i < formats.size(); ++i) {
        LONG product = formats[i].first * formats[i].second;
        if (product > best) {
            best = product;
            chosen = i;
        }
    }
    return chosen;
}
