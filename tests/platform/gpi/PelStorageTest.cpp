// Bitmaps stored packed in their own format: the bytes a picture takes,
// the pels of each format bit for bit, and sizes up to what the machine's
// memory holds.
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include "GpiTestCanvas.h"
#include "platform/dos/MachineMemory.h"

namespace {

// Offset into the bitmap's bits (all rows, bottom up) and the byte there.
using ByteAt = std::pair<size_t, BYTE>;

struct StorageCase {
    LONG bitCount;
    // Bytes of a row as GpiQueryBitmapBits gives it, and of the whole
    // 10 x 10 bitmap as stored.
    size_t stride;
    size_t stored;
    // Every byte that is not zero after drawing the pattern below.
    std::vector<ByteAt> bytes;
};

// Row 0: white at x 0 and 9, yellow at x 1; row 4: white at x 4; row 9:
// yellow at x 8. Yellow is palette index 6, white index 7.
void drawPattern(HPS ps)
{
    GpiSetColor(ps, CLR_WHITE);
    setPel(ps, 0, 0);
    setPel(ps, 9, 0);
    setPel(ps, 4, 4);
    GpiSetColor(ps, CLR_YELLOW);
    setPel(ps, 1, 0);
    setPel(ps, 8, 9);
}

std::vector<BYTE> expectedBits(const StorageCase& c)
{
    std::vector<BYTE> bits(c.stride * 10, 0);
    for (auto [offset, value] : c.bytes)
        bits[offset] = value;
    return bits;
}

const StorageCase storageCases[] = {
    // 10 bits a row, padded to 4 bytes; stored as two bands of eight
    // columns, a byte a row each.
    {1, 4, 2 * 10, {{0, 0xC0}, {1, 0x40}, {4 * 4, 0x08}, {9 * 4 + 1, 0x80}}},
    // 40 bits a row, padded to 8 bytes.
    {4, 8, 8 * 10, {{0, 0x76}, {4, 0x07}, {4 * 8 + 2, 0x70}, {9 * 8 + 4, 0x60}}},
    {8, 12, 12 * 10, {{0, 7}, {1, 6}, {9, 7}, {4 * 12 + 4, 7}, {9 * 12 + 8, 6}}},
    // Blue, green, red; yellow has no blue.
    {24, 32, 32 * 10, {{0, 0xFF}, {1, 0xFF}, {2, 0xFF}, {4, 0xFF}, {5, 0xFF}, {27, 0xFF}, {28, 0xFF}, {29, 0xFF},
              {4 * 32 + 12, 0xFF}, {4 * 32 + 13, 0xFF}, {4 * 32 + 14, 0xFF},
              {9 * 32 + 25, 0xFF}, {9 * 32 + 26, 0xFF}}},
    // Blue, green, red and a zero byte.
    {32, 40, 40 * 10, {{0, 0xFF}, {1, 0xFF}, {2, 0xFF}, {5, 0xFF}, {6, 0xFF}, {36, 0xFF}, {37, 0xFF}, {38, 0xFF},
              {4 * 40 + 16, 0xFF}, {4 * 40 + 17, 0xFF}, {4 * 40 + 18, 0xFF},
              {9 * 40 + 33, 0xFF}, {9 * 40 + 34, 0xFF}}},
};

class PelStorageTest : public GpiTest, public ::testing::WithParamInterface<StorageCase> {};

TEST_P(PelStorageTest, BitmapTakesTheBytesOfItsFormat)
{
    const StorageCase& c = GetParam();
    Canvas canvas(c.bitCount);
    EXPECT_EQ(gpiBitmapStorageBytes(canvas.bitmap), c.stored);
}

// The bits read back in the bitmap's own format are exactly what the pels
// drawn make, padding included; neighbours in one byte do not disturb
// each other.
TEST_P(PelStorageTest, PelsReadBackInTheirOwnFormat)
{
    const StorageCase& c = GetParam();
    Canvas canvas(c.bitCount);
    drawPattern(canvas.ps);
    BitmapInfo info(c.bitCount);
    std::vector<BYTE> bits(c.stride * 10, 0xAA);
    ASSERT_EQ(GpiQueryBitmapBits(canvas.ps, 0, 10, bits.data(), &info.info), 10);
    EXPECT_EQ(bits, expectedBits(c));
}

// Overwriting one pel of a shared byte with the background leaves the
// others as they were.
TEST_P(PelStorageTest, ClearingOnePelKeepsItsNeighbours)
{
    const StorageCase& c = GetParam();
    Canvas canvas(c.bitCount);
    drawPattern(canvas.ps);
    ULONG yellow = canvas.pel(1, 0);
    GpiSetColor(canvas.ps, CLR_BLACK);
    setPel(canvas.ps, 0, 0);
    EXPECT_EQ(canvas.pel(0, 0), 0u);
    EXPECT_EQ(canvas.pel(1, 0), yellow);
    EXPECT_NE(canvas.pel(9, 0), 0u);
}

TEST_P(PelStorageTest, BitsWrittenInTheirOwnFormatGiveThePels)
{
    const StorageCase& c = GetParam();
    Canvas drawn(c.bitCount);
    drawPattern(drawn.ps);
    Canvas written(c.bitCount);
    BitmapInfo info(c.bitCount);
    std::vector<BYTE> bits = expectedBits(c);
    ASSERT_EQ(GpiSetBitmapBits(written.ps, 0, 10, bits.data(), &info.info), 10);
    for (LONG y = 0; y < 10; ++y)
        for (LONG x = 0; x < 10; ++x)
            EXPECT_EQ(written.pel(x, y), drawn.pel(x, y)) << x << "," << y;
}

INSTANTIATE_TEST_SUITE_P(Formats, PelStorageTest, ::testing::ValuesIn(storageCases),
                         [](const auto& info) { return std::to_string(info.param.bitCount) + "bit"; });

// A bitmap that owns its pels, for sizes the canvas does not need.
class BigBitmap {
public:
    BigBitmap(LONG cx, LONG cy, LONG bitCount)
    {
        BITMAPINFOHEADER2 header = bitmapHeader(cx, cy, bitCount);
        bitmap = GpiCreateBitmap(NULLHANDLE, &header, 0, nullptr, nullptr);
    }
    ~BigBitmap() { GpiDeleteBitmap(bitmap); }
    BigBitmap(const BigBitmap&) = delete;
    BigBitmap& operator=(const BigBitmap&) = delete;

    HBITMAP bitmap = NULLHANDLE;
};

class BigBitmapTest : public GpiTest {};

TEST_F(BigBitmapTest, OneBitPictureTakesAnEighthOfAByteAPel)
{
    BigBitmap big(10000, 10000, 1);
    ASSERT_NE(big.bitmap, NULLHANDLE);
    EXPECT_EQ(gpiBitmapStorageBytes(big.bitmap), 1250u * 10000u) << "1250 bands of a byte a row";
}

// Every size the dialogs accept, monochrome and, where the machine has the
// memory, in colour; the far corners hold their pels.
TEST_F(BigBitmapTest, LargestPicturesOfTheDialogsCanBeDrawn)
{
    for (LONG bitCount : {1, 8, 24, 32}) {
        SCOPED_TRACE(bitCount);
        std::uint64_t bytes = std::uint64_t{9999} * 9999 * static_cast<std::uint64_t>(bitCount) / 8;
        if (bitCount > 1 && 4 * bytes > MachineMemory::physicalBytes())
            continue;
        Canvas canvas(bitCount, 9999, 9999);
        ASSERT_NE(canvas.bitmap, NULLHANDLE);
        GpiSetColor(canvas.ps, CLR_WHITE);
        EXPECT_EQ(setPel(canvas.ps, 9998, 9998), GPI_OK);
        EXPECT_EQ(setPel(canvas.ps, 0, 0), GPI_OK);
        EXPECT_NE(canvas.pel(9998, 9998), 0u);
        EXPECT_NE(canvas.pel(0, 0), 0u);
        EXPECT_EQ(canvas.pel(9997, 9998), 0u);
        EXPECT_EQ(canvas.pel(9998, 9997), 0u);
    }
}

TEST_F(BigBitmapTest, SizesBeyondTheMachinesMemoryAreRefused)
{
    std::uint64_t fourGigabyteRows = MachineMemory::physicalBytes() / (std::uint64_t{1} << 32) + 1;
    const struct {
        ULONG cx;
        ULONG cy;
        LONG bitCount;
    } refused[] = {
        {ULONG{1} << 30, static_cast<ULONG>(fourGigabyteRows), 32},
        {0x7FFFFFFF, 0x7FFFFFFF, 32},
        {0x80000000u, 1, 1},
        {1, 0x80000000u, 1},
    };
    for (const auto& size : refused) {
        SCOPED_TRACE(::testing::Message() << size.cx << " x " << size.cy << " x " << size.bitCount);
        BITMAPINFOHEADER2 header = bitmapHeader(0, 0, size.bitCount);
        header.cx = size.cx;
        header.cy = size.cy;
        EXPECT_EQ(GpiCreateBitmap(NULLHANDLE, &header, 0, nullptr, nullptr), NULLHANDLE);
    }
}

} // namespace
