// Shared helpers of the graphics tests: a fixture that checks no object
// leaks and resets global state, and a canvas (memory device context,
// presentation space and selected bitmap) whose pels tests read back.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gpi/GpiApi.h"
#include "platform/testing/FaultInjector.h"

// Gives each test a known starting state and something to draw on. The fixture clears armed
// failures and the format list, and expects as many live objects at the end as at the start, so
// whatever a test creates must be gone before TearDown. Tests draw through a Canvas's presentation
// space, mostly with the small coordinate helpers, and read the result back from its bitmap.
class GpiTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        FaultInjector::instance().clear();
        DisplayFormats::reset();
        liveAtStart_ = gpiLiveObjects();
    }

    void TearDown() override
    {
        FaultInjector::instance().clear();
        DisplayFormats::reset();
        EXPECT_EQ(gpiLiveObjects(), liveAtStart_) << "graphics objects leaked";
    }

private:
    LONG liveAtStart_ = 0;
};

inline BITMAPINFOHEADER2 bitmapHeader(LONG cx, LONG cy, LONG bitCount, LONG planes = 1)
{
    BITMAPINFOHEADER2 header{};
    header.cbFix = sizeof(BITMAPINFOHEADER2);
    header.cx = static_cast<ULONG>(cx);
    header.cy = static_cast<ULONG>(cy);
    header.cPlanes = static_cast<USHORT>(planes);
    header.cBitCount = static_cast<USHORT>(bitCount);
    return header;
}

// A bitmap info record with room for a 256-entry colour table.
struct BitmapInfo {
    explicit BitmapInfo(LONG bitCount)
    {
        info.cbFix = sizeof(BITMAPINFOHEADER2);
        info.cPlanes = 1;
        info.cBitCount = static_cast<USHORT>(bitCount);
    }
    BITMAPINFO2 info{};
    // Must directly follow info: the colour table starts with the entry at the end of BITMAPINFO2
    // and runs on into this array.
    RGB2 moreColours[255]{};
};

class Canvas {
public:
    explicit Canvas(LONG bitCount = 1, LONG cx = 10, LONG cy = 10) : cx_(cx), cy_(cy)
    {
        dc = DevOpenDC(0, OD_MEMORY, "*", 0, nullptr, NULLHANDLE);
        SIZEL size{0, 0};
        // GPIA_ASSOC is needed here, as selecting the bitmap below fails in a space without a
        // device context.
        ps = GpiCreatePS(0, dc, &size, PU_PELS | GPIF_DEFAULT | GPIT_MICRO | GPIA_ASSOC);
        BITMAPINFOHEADER2 header = bitmapHeader(cx, cy, bitCount);
        bitmap = GpiCreateBitmap(ps, &header, 0, nullptr, nullptr);
        GpiSetBitmap(ps, bitmap);
    }

    ~Canvas()
    {
        // Deselects the bitmap before deleting it, then releases the space before its device
        // context.
        GpiSetBitmap(ps, NULLHANDLE);
        GpiDeleteBitmap(bitmap);
        GpiDestroyPS(ps);
        DevCloseDC(dc);
    }

    // A copy would hold the same handles and release them a second time.
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    ULONG pel(LONG x, LONG y) const { return gpiBitmapPel(bitmap, x, y); }

    // Rows from the top down; '#' for a pel that is not raw 0.
    std::vector<std::string> picture() const
    {
        std::vector<std::string> rows;
        // Row 0 is the bottom one, so it comes last: with 10 rows, index 9 is y = 0.
        for (LONG y = cy_ - 1; y >= 0; --y) {
            std::string row;
            for (LONG x = 0; x < cx_; ++x)
                row += pel(x, y) != 0 ? '#' : '.';
            rows.push_back(row);
        }
        return rows;
    }

    // Pels drawn in a colour stored as 0 are not counted.
    LONG setCount() const
    {
        LONG count = 0;
        for (LONG y = 0; y < cy_; ++y)
            for (LONG x = 0; x < cx_; ++x)
                count += pel(x, y) != 0 ? 1 : 0;
        return count;
    }

    HDC dc = NULLHANDLE;
    HPS ps = NULLHANDLE;
    HBITMAP bitmap = NULLHANDLE;

private:
    LONG cx_;
    LONG cy_;
};

inline void moveTo(HPS ps, LONG x, LONG y)
{
    POINTL point{x, y};
    GpiMove(ps, &point);
}

// Draws from the current position, so call moveTo first.
inline LONG lineTo(HPS ps, LONG x, LONG y)
{
    POINTL point{x, y};
    return GpiLine(ps, &point);
}

inline LONG setPel(HPS ps, LONG x, LONG y)
{
    POINTL point{x, y};
    return GpiSetPel(ps, &point);
}

// Asks through the presentation space and can return CLR_ERROR, whereas Canvas::pel reads the
// bitmap itself.
inline LONG queryPel(HPS ps, LONG x, LONG y)
{
    POINTL point{x, y};
    return GpiQueryPel(ps, &point);
}
