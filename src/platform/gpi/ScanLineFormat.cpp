/*
 * Converts pel rows between a PelBuffer and packed bitmap bits in caller memory. writeRows and
 * readRows handle whole bitmaps: each builds a format from the header's bit count, limits the rows
 * to those the buffer has and then encodes or decodes one row at a time. The header is taken as it
 * stands there, so validInfo has to pass first, and the caller's storage must hold the rows and
 * the full colour table.
 */
#include "platform/gpi/ScanLineFormat.h"

#include <algorithm>
#include <cstring>

#include "platform/gpi/PelConverter.h"
#include "platform/gpi/StandardPalette.h"

bool ScanLineFormat::supported(LONG planes, LONG bitCount)
{
    return planes == 1 && (bitCount == 1 || bitCount == 4 || bitCount == 8 || bitCount == 24 || bitCount == 32);
}

bool ScanLineFormat::validInfo(const BITMAPINFO2* info)
{
    constexpr ULONG minimumHeader = offsetof(BITMAPINFO2, ulCompression);
    // A header may end just before ulCompression, so its length is compared first and the field is
    // read only from longer headers.
    return info && info->cbFix >= minimumHeader && info->cbFix <= sizeof(BITMAPINFOHEADER2) &&
           supported(info->cPlanes, info->cBitCount) &&
           (info->cbFix == minimumHeader || info->ulCompression == BCA_UNCOMP);
}

LONG ScanLineFormat::writeRows(const PelBuffer& pels, LONG start, LONG scans, BYTE* buffer, BITMAPINFO2& info)
{
    ScanLineFormat format(info.cBitCount);
    size_t bytes = format.rowBytes(pels.width());
    LONG rows = rowsAvailable(pels, start, scans);
    for (LONG row = 0; row < rows; ++row)
        format.encode(pels, start + row, buffer + static_cast<size_t>(row) * bytes);
    format.writeColorTable(colorTable(info));
    return rows;
}

LONG ScanLineFormat::readRows(const BYTE* buffer, const BITMAPINFO2& info, PelBuffer& pels, LONG start, LONG scans)
{
    ScanLineFormat format(info.cBitCount);
    std::vector<ULONG> palette = format.readColorTable(colorTable(info));
    size_t bytes = format.rowBytes(pels.width());
    LONG rows = rowsAvailable(pels, start, scans);
    for (LONG row = 0; row < rows; ++row)
        format.decode(buffer + static_cast<size_t>(row) * bytes, palette, pels, start + row);
    return rows;
}

const RGB2* ScanLineFormat::colorTable(const BITMAPINFO2& info)
{
    return reinterpret_cast<const RGB2*>(reinterpret_cast<const BYTE*>(&info) + info.cbFix);
}

RGB2* ScanLineFormat::colorTable(BITMAPINFO2& info)
{
    return reinterpret_cast<RGB2*>(reinterpret_cast<BYTE*>(&info) + info.cbFix);
}

LONG ScanLineFormat::rowsAvailable(const PelBuffer& pels, LONG start, LONG scans)
{
    // With height 10, START 8 and SCANS 5 give 2 rows; a START of 10 or more gives 0.
    return start >= pels.height() ? 0 : std::min(scans, pels.height() - start);
}

size_t ScanLineFormat::rowBytes(LONG width) const
{
    // Rounds up to whole 32-bit words: 5 pels of 24 bits are 120 bits, (120 + 31) / 32 = 4 words,
    // so 16 bytes.
    return (static_cast<size_t>(bitCount_) * static_cast<size_t>(width) + 31) / 32 * 4;
}

// A row of the buffer's own format is copied packed as it is stored; the
// padding up to the row's end is zero.
void ScanLineFormat::encode(const PelBuffer& pels, LONG y, BYTE* row) const
{
    size_t bytes = rowBytes(pels.width());
    // The clearing is needed beyond the padding: write ORs packed pels into the row and leaves the
    // fourth byte of a 32-bit pel alone.
    std::memset(row, 0, bytes);
    if (pels.bitCount() == bitCount_) {
        pels.packRow(y, row);
        return;
    }
    std::vector<ULONG> span(static_cast<size_t>(pels.width()));
    pels.readSpan(0, y, pels.width(), span.data());
    PelConverter convert(pels.bitCount(), bitCount_);
    for (LONG x = 0; x < pels.width(); ++x)
        write(row, x, convert(span[static_cast<size_t>(x)]));
}

void ScanLineFormat::decode(const BYTE* row, const std::vector<ULONG>& palette, PelBuffer& pels, LONG y) const
{
    // An indexed row of the buffer's own depth is converted without PALETTE, so its indices are
    // not matched by colour; PALETTE counts only when the depths differ or the buffer is RGB.
    bool sameFormat = bitCount_ <= 8 ? bitCount_ == pels.bitCount() : !pels.indexed();
    PelConverter convert = sameFormat || bitCount_ > 8 ? PelConverter(bitCount_, pels.bitCount())
                                                       : PelConverter(palette, pels.bitCount());
    std::vector<ULONG> span(static_cast<size_t>(pels.width()));
    for (LONG x = 0; x < pels.width(); ++x)
        span[static_cast<size_t>(x)] = convert(read(row, x));
    pels.writeSpan(0, y, pels.width(), span.data());
}

size_t ScanLineFormat::colorCount() const
{
    return bitCount_ <= 8 ? size_t{1} << bitCount_ : 0;
}

void ScanLineFormat::writeColorTable(RGB2* table) const
{
    const std::vector<ULONG>& entries = StandardPalette::of(bitCount_);
    // For RGB formats colorCount is 0, so nothing is written although the lookup above returns the
    // 8-bit entries.
    for (size_t i = 0; i < colorCount(); ++i) {
        ULONG rgb = i < entries.size() ? entries[i] : 0;
        table[i] = RGB2{static_cast<BYTE>(rgb), static_cast<BYTE>(rgb >> 8), static_cast<BYTE>(rgb >> 16), 0};
    }
}

std::vector<ULONG> ScanLineFormat::readColorTable(const RGB2* table) const
{
    // Reads the full table for the depth, 256 entries for 8-bit, without regard to any count in
    // the header.
    std::vector<ULONG> entries(colorCount());
    for (size_t i = 0; i < entries.size(); ++i)
        entries[i] = ULONG{table[i].bRed} << 16 | ULONG{table[i].bGreen} << 8 | table[i].bBlue;
    return entries;
}

ULONG ScanLineFormat::read(const BYTE* row, LONG x) const
{
    if (bitCount_ <= 8) {
        size_t bit = static_cast<size_t>(x) * bitCount_;
        // 4-bit pel 3 starts at bit 12: byte 1, shift 8 - 4 - 4 = 0, the low half of the byte.
        unsigned shift = 8 - bitCount_ - bit % 8;
        return (row[bit / 8] >> shift) & ((1u << bitCount_) - 1);
    }
    const BYTE* pel = row + static_cast<size_t>(x) * (bitCount_ / 8);
    return ULONG{pel[2]} << 16 | ULONG{pel[1]} << 8 | pel[0];
}

void ScanLineFormat::write(BYTE* row, LONG x, ULONG raw) const
{
    if (bitCount_ <= 8) {
        size_t bit = static_cast<size_t>(x) * bitCount_;
        unsigned shift = 8 - bitCount_ - bit % 8;
        row[bit / 8] |= static_cast<BYTE>((raw & ((1u << bitCount_) - 1)) << shift);
        return;
    }
    BYTE* pel = row + static_cast<size_t>(x) * (bitCount_ / 8);
    pel[0] = static_cast<BYTE>(raw);
    pel[1] = static_cast<BYTE>(raw >> 8);
    pel[2] = static_cast<BYTE>(raw >> 16);
}
