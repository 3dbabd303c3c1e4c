// Reading and writing bitmap bits: row layout, ranges, formats and colour
// tables.
#include <cstring>
#include <vector>

#include "GpiTestCanvas.h"

namespace {

class BitmapBitsTest : public GpiTest {
protected:
    // Filling the buffer with 0xFF makes padding bytes that the query failed to clear, and bytes
    // it should not have touched, visible.
    static std::vector<BYTE> garbage(size_t size) { return std::vector<BYTE>(size, 0xFF); }
};

// A 50-pel-wide monochrome row takes 50 bits, padded to 8 bytes.
TEST_F(BitmapBitsTest, MonochromeRowsArePackedBottomRowFirst)
{
    Canvas canvas(1, 50, 3);
    GpiSetColor(canvas.ps, CLR_WHITE);
    setPel(canvas.ps, 0, 0);
    setPel(canvas.ps, 49, 0);
    setPel(canvas.ps, 9, 1);
    BitmapInfo info(1);
    std::vector<BYTE> bits = garbage(3 * 8);
    ASSERT_EQ(GpiQueryBitmapBits(canvas.ps, 0, 3, bits.data(), &info.info), 3);
    // The leftmost pel is the highest bit of its byte. Pel 49 is in byte 49 / 8 = 6 at bit 1 from
    // the left, so 0x40; pel 9 of row 1 is in byte 8 + 1 = 9, again 0x40. The unused bits and
    // padding bytes must read 0.
    const BYTE expected[24] = {0x80, 0, 0, 0, 0, 0, 0x40, 0x00, 0, 0x40, 0, 0, 0, 0, 0, 0,
                               0,    0, 0, 0, 0, 0, 0,    0};
    EXPECT_EQ(std::memcmp(bits.data(), expected, sizeof(expected)), 0);
    EXPECT_EQ(info.info.argbColor[0].bRed, 0);
    // argbColor holds only entry 0, so entry n of the colour table is found at moreColours[n - 1].
    EXPECT_EQ(info.moreColours[0].bRed, 0xFF) << "entry 1 of the colour table is white";
}

TEST_F(BitmapBitsTest, ScanRangeSelectsRows)
{
    Canvas canvas(1, 8, 4);
    GpiSetColor(canvas.ps, CLR_WHITE);
    for (LONG y = 0; y < 4; ++y)
        setPel(canvas.ps, y, y);
    BitmapInfo info(1);
    std::vector<BYTE> bits = garbage(16);
    // Row y has its only 1 at x = y, so the byte tells which row was read: row 2 gives 0x80 >> 2 =
    // 0x20. The row goes to the start of the buffer, not to the offset it has in the bitmap.
    ASSERT_EQ(GpiQueryBitmapBits(canvas.ps, 2, 1, bits.data(), &info.info), 1);
    EXPECT_EQ(bits[0], 0x20);
    EXPECT_EQ(bits[4], 0xFF) << "only one row written";
    // Five rows are asked for from row 3 of a bitmap of 4, so only one is left to read and the
    // result is 1.
    EXPECT_EQ(GpiQueryBitmapBits(canvas.ps, 3, 5, bits.data(), &info.info), 1);
    EXPECT_EQ(bits[0], 0x10);
    // Starting just past the last row is no error and returns 0 rows, while a negative start or
    // count gives GPI_ALTERROR.
    EXPECT_EQ(GpiQueryBitmapBits(canvas.ps, 4, 1, bits.data(), &info.info), 0);
    EXPECT_EQ(GpiQueryBitmapBits(canvas.ps, -1, 1, bits.data(), &info.info), GPI_ALTERROR);
    EXPECT_EQ(GpiQueryBitmapBits(canvas.ps, 0, -1, bits.data(), &info.info), GPI_ALTERROR);
    EXPECT_EQ(GpiQueryBitmapBits(canvas.ps, 0, 1, nullptr, &info.info), GPI_ALTERROR);
    EXPECT_EQ(GpiQueryBitmapBits(canvas.ps, 0, 1, bits.data(), nullptr), GPI_ALTERROR);
}

TEST_F(BitmapBitsTest, RejectsUnsupportedRequestedFormats)
{
    Canvas canvas(1);
    std::vector<BYTE> bits = garbage(400);
    for (LONG bitCount : {0, 2, 16}) {
        BitmapInfo info(bitCount);
        EXPECT_EQ(GpiQueryBitmapBits(canvas.ps, 0, 1, bits.data(), &info.info), GPI_ALTERROR) << bitCount;
    }
    BitmapInfo info(1);
    info.info.cPlanes = 2;
    EXPECT_EQ(GpiQueryBitmapBits(canvas.ps, 0, 1, bits.data(), &info.info), GPI_ALTERROR);
    // Each bad field is put right before the next one is spoiled, so every request is wrong in one
    // way only.
    info.info.cPlanes = 1;
    info.info.cbFix = 12;
    EXPECT_EQ(GpiQueryBitmapBits(canvas.ps, 0, 1, bits.data(), &info.info), GPI_ALTERROR);
    info.info.cbFix = sizeof(BITMAPINFOHEADER2);
    info.info.ulCompression = 3;
    EXPECT_EQ(GpiQueryBitmapBits(canvas.ps, 0, 1, bits.data(), &info.info), GPI_ALTERROR);
}

TEST_F(BitmapBitsTest, TrueColourRowsAreBlueGreenRedPadded)
{
    Canvas canvas(24, 3, 2);
    GpiCreateLogColorTable(canvas.ps, LCOL_RESET, LCOLF_RGB, 0, 0, nullptr);
    GpiSetColor(canvas.ps, 0x123456);
    setPel(canvas.ps, 0, 0);
    GpiSetColor(canvas.ps, 0xABCDEF);
    setPel(canvas.ps, 2, 1);
    BitmapInfo info(24);
    std::vector<BYTE> bits = garbage(2 * 12);
    ASSERT_EQ(GpiQueryBitmapBits(canvas.ps, 0, 2, bits.data(), &info.info), 2);
    // Three pels take 9 bytes, padded to 12. The second row therefore starts at byte 12 and its
    // pel 2 at 12 + 2 * 3 = 18. Each pel is stored blue first, so 0x123456 reads 0x56, 0x34, 0x12.
    const BYTE expected[24] = {0x56, 0x34, 0x12, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                               0,    0,    0,    0, 0, 0, 0xEF, 0xCD, 0xAB, 0, 0, 0};
    EXPECT_EQ(std::memcmp(bits.data(), expected, sizeof(expected)), 0);
}

TEST_F(BitmapBitsTest, ColourReadAsMonochromeMapsBrightToOne)
{
    Canvas canvas(24, 4, 1);
    const LONG colours[] = {CLR_WHITE, CLR_BLUE, CLR_YELLOW, CLR_DARKRED};
    for (LONG x = 0; x < 4; ++x) {
        GpiSetColor(canvas.ps, colours[x]);
        setPel(canvas.ps, x, 0);
    }
    BitmapInfo info(1);
    std::vector<BYTE> bits = garbage(4);
    ASSERT_EQ(GpiQueryBitmapBits(canvas.ps, 0, 1, bits.data(), &info.info), 1);
    // White and yellow read as 1, blue and dark red as 0: the bits 1010 at the top of the byte
    // make 0xA0.
    EXPECT_EQ(bits[0], 0xA0);
    EXPECT_EQ(bits[1], 0x00);
}

TEST_F(BitmapBitsTest, MonochromeReadAsTrueColour)
{
    Canvas canvas(1, 2, 1);
    GpiSetColor(canvas.ps, CLR_WHITE);
    setPel(canvas.ps, 1, 0);
    BitmapInfo info(24);
    std::vector<BYTE> bits = garbage(8);
    ASSERT_EQ(GpiQueryBitmapBits(canvas.ps, 0, 1, bits.data(), &info.info), 1);
    // Two pels take 6 bytes and the row is padded to 8; the last two bytes must be cleared from
    // the 0xFF they held before.
    const BYTE expected[8] = {0, 0, 0, 0xFF, 0xFF, 0xFF, 0, 0};
    EXPECT_EQ(std::memcmp(bits.data(), expected, sizeof(expected)), 0);
}

TEST_F(BitmapBitsTest, IndexedFormatsPackHighBitsFirstAndListTheirColours)
{
    Canvas canvas(24, 3, 1);
    GpiSetColor(canvas.ps, CLR_RED);
    setPel(canvas.ps, 0, 0);
    GpiSetColor(canvas.ps, CLR_WHITE);
    setPel(canvas.ps, 1, 0);
    BitmapInfo four(4);
    std::vector<BYTE> bits = garbage(4);
    ASSERT_EQ(GpiQueryBitmapBits(canvas.ps, 0, 1, bits.data(), &four.info), 1);
    // Two pels share a byte, the left one in the high half: index 2 for red and 7 for white give
    // 0x27. The third pel is still black and gives 0 in the next byte.
    EXPECT_EQ(bits[0], 0x27);
    EXPECT_EQ(bits[1], 0x00);
    EXPECT_EQ(four.moreColours[1].bRed, 0xFF) << "entry 2 is red";
    EXPECT_EQ(four.moreColours[1].bGreen, 0x00);
    EXPECT_EQ(four.moreColours[14].bBlue, 0xCC) << "entry 15 is pale grey";

    BitmapInfo eight(8);
    bits = garbage(4);
    ASSERT_EQ(GpiQueryBitmapBits(canvas.ps, 0, 1, bits.data(), &eight.info), 1);
    // At eight bits each pel has a byte of its own, so bytes 0 to 2 hold the indices 2, 7 and 0.
    // Byte 3 is padding.
    EXPECT_EQ(bits[0], 2);
    EXPECT_EQ(bits[1], 7);
    EXPECT_EQ(bits[2], 0);
    EXPECT_EQ(bits[3], 0);
}

TEST_F(BitmapBitsTest, ColourTableFollowsAShortHeader)
{
    Canvas canvas(1, 8, 1);
    // The colours lie directly behind a 16-byte header. The query has to place the table at cbFix
    // bytes from the start; if it assumed a full-size header, it would miss this array.
    struct {
        BYTE header[16];
        RGB2 colours[2];
    } shortInfo{};
    auto* info = reinterpret_cast<BITMAPINFO2*>(&shortInfo);
    info->cbFix = 16;
    info->cPlanes = 1;
    info->cBitCount = 1;
    BYTE bits[4];
    ASSERT_EQ(GpiQueryBitmapBits(canvas.ps, 0, 1, bits, info), 1);
    EXPECT_EQ(shortInfo.colours[1].bGreen, 0xFF);
}

TEST_F(BitmapBitsTest, SetBitsWritesRowsThatReadBackUnchanged)
{
    Canvas canvas(1, 50, 3);
    BitmapInfo info(1);
    // Room for just two rows of 8 bytes, all 0 apart from the three bytes set below.
    std::vector<BYTE> written(16);
    written[0] = 0xC3;
    written[6] = 0x40;
    written[8] = 0x01;
    // Five rows are offered from row 1 of a bitmap of 3, so only rows 1 and 2 are written and the
    // two rows in the buffer are enough.
    ASSERT_EQ(GpiSetBitmapBits(canvas.ps, 1, 5, written.data(), &info.info), 2);
    EXPECT_EQ(canvas.pel(0, 1), 1u);
    EXPECT_EQ(canvas.pel(2, 1), 0u);
    EXPECT_EQ(canvas.pel(49, 1), 1u);
    EXPECT_EQ(canvas.pel(7, 2), 1u);
    // 0xC3 sets four pels, 0x40 in byte 6 sets pel 49, and 0x01 in byte 8 sets pel 7 of the next
    // row: 6 in all, with row 0 untouched.
    EXPECT_EQ(canvas.setCount(), 6);
    std::vector<BYTE> read = garbage(16);
    ASSERT_EQ(GpiQueryBitmapBits(canvas.ps, 1, 2, read.data(), &info.info), 2);
    // Comparing the whole buffers works because the padding in written is 0 and the query clears
    // the padding in read.
    EXPECT_EQ(read, written);
}

TEST_F(BitmapBitsTest, SetBitsConvertsTrueColour)
{
    Canvas canvas(1, 2, 1);
    BitmapInfo info(24);
    // One white and one very dark pel of three bytes each, then two bytes that only pad the row to
    // 8.
    const BYTE row[8] = {0xFF, 0xFF, 0xFF, 0x10, 0x10, 0x10, 0, 0};
    ASSERT_EQ(GpiSetBitmapBits(canvas.ps, 0, 1, row, &info.info), 1);
    EXPECT_EQ(canvas.pel(0, 0), 1u);
    EXPECT_EQ(canvas.pel(1, 0), 0u);
}

} // namespace
