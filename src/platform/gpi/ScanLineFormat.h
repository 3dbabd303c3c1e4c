// The layout of bitmap bits exchanged with applications: rows bottom-up,
// each padded to a multiple of 4 bytes; 1-, 4- and 8-bit pels packed with
// the leftmost pel in the most significant bits, 24-bit pels as blue,
// green, red bytes, 32-bit pels as blue, green, red and a zero byte.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/base/BaseTypes.h"
#include "platform/gpi/GpiTypes.h"
#include "platform/gpi/PelBuffer.h"

class ScanLineFormat {
public:
    static bool supported(LONG planes, LONG bitCount);
    // True when INFO describes a supported, uncompressed format.
    static bool validInfo(const BITMAPINFO2* info);
    // Encodes rows [START, START + SCANS) of PELS, as far as they exist, in
    // the format INFO asks for, and fills INFO's colour table; returns the
    // number of rows.
    static LONG writeRows(const PelBuffer& pels, LONG start, LONG scans, BYTE* buffer, BITMAPINFO2& info);
    // Decodes rows [START, START + SCANS) of PELS, as far as they exist,
    // from BUFFER laid out as INFO says; returns the number of rows.
    static LONG readRows(const BYTE* buffer, const BITMAPINFO2& info, PelBuffer& pels, LONG start, LONG scans);

    explicit ScanLineFormat(LONG bitCount) : bitCount_(bitCount) {}

    size_t rowBytes(LONG width) const;
    // Encodes row Y of PELS into ROW, converting to this format.
    void encode(const PelBuffer& pels, LONG y, BYTE* row) const;
    // Decodes ROW into row Y of PELS; indexed pels are colours of PALETTE.
    void decode(const BYTE* row, const std::vector<ULONG>& palette, PelBuffer& pels, LONG y) const;
    // Number of colour table entries of this format (0 for RGB formats).
    size_t colorCount() const;
    // Writes the standard colour table of this format.
    void writeColorTable(RGB2* table) const;
    // Reads a colour table of this format.
    std::vector<ULONG> readColorTable(const RGB2* table) const;

private:
    // The colour table follows the header, cbFix bytes from its start.
    static const RGB2* colorTable(const BITMAPINFO2& info);
    static RGB2* colorTable(BITMAPINFO2& info);
    static LONG rowsAvailable(const PelBuffer& pels, LONG start, LONG scans);

    ULONG read(const BYTE* row, LONG x) const;
    void write(BYTE* row, LONG x, ULONG raw) const;

    LONG bitCount_;
};
