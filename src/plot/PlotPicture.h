// The picture a plot window's calculation produces: its size, its bitmap
// and the flags that say whether it may be shown. The calculation thread
// writes the size and handles before it sets `live` or `finished`; the
// window thread reads them only once one of the flags is 1.
#pragma once

#include <atomic>
#include <cstdint>

#include "platform/win/WinTypes.h"

struct PlotView;

// What a picture's pels mean beyond its bitmap format: grey levels are a
// colour bitmap whose every pel is grey, kept as one level a pel in files.
enum class PictureTone : std::uint8_t { AsBitmap, GreyLevels };

struct PlotPicture {
    std::atomic<std::int32_t> width{0};
    std::atomic<std::int32_t> height{0};
    std::uint16_t planes = 0;
    std::uint16_t bitCount = 0;
    PictureTone tone = PictureTone::AsBitmap;
    std::atomic<TID> calcThread{0};
    HPS memoryPS = NULLHANDLE;
    HBITMAP bitmap = NULLHANDLE;
    std::int32_t formatPlanes = 0;
    std::int32_t formatBitCount = 0;
    std::atomic<std::int32_t> finished{0};
    std::atomic<std::int32_t> live{0};
    PlotView** viewLink = nullptr;
};
