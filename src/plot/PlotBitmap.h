// The offscreen bitmap a calculation draws into: a memory device context, a
// presentation space on it and a bitmap selected into it, in the display's
// poorest bitmap format (the colour variant takes the richest).
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/win/WinTypes.h"

struct PlotPicture;

class PlotBitmap {
public:
    PlotBitmap() = default;
    virtual ~PlotBitmap();

    PlotBitmap(const PlotBitmap&) = delete;
    PlotBitmap& operator=(const PlotBitmap&) = delete;

    // Builds device context, presentation space and bitmap in the picture's
    // size and records them in the picture; on failure shows a message and
    // leaves all three handles none.
    virtual void create(PlotPicture& picture);

    HPS memoryPS = NULLHANDLE;
    HDC memoryDC = NULLHANDLE;
    HBITMAP bitmap = NULLHANDLE;
    ULONG bitCount = 0;
    ULONG planes = 0;

protected:
    using Format = std::pair<LONG, LONG>;
    // Index of the format to use among the display's formats.
    virtual std::size_t chooseFormat(const std::vector<Format>& formats) const;

private:
    std::vector<Format> displayFormats(PlotPicture& picture) const;
    bool build(PlotPicture& picture, Format format);
    void release();
};
