// Constants and records of the graphics programming interface: colours, mix
// modes, device and presentation space options, bitmap headers, line
// bundles and raster operations.
#pragma once

#include <cstddef>

#include "platform/base/BaseTypes.h"

// Colour indexes of the default logical colour table, and the special
// colour values accepted in both index and RGB mode.
constexpr LONG CLR_ERROR = -255;
constexpr LONG CLR_DEFAULT = -3;
constexpr LONG CLR_WHITE = -2;
constexpr LONG CLR_BLACK = -1;
constexpr LONG CLR_BACKGROUND = 0;
constexpr LONG CLR_BLUE = 1;
constexpr LONG CLR_RED = 2;
constexpr LONG CLR_PINK = 3;
constexpr LONG CLR_GREEN = 4;
constexpr LONG CLR_CYAN = 5;
constexpr LONG CLR_YELLOW = 6;
constexpr LONG CLR_NEUTRAL = 7;
constexpr LONG CLR_DARKGRAY = 8;
constexpr LONG CLR_DARKBLUE = 9;
constexpr LONG CLR_DARKRED = 10;
constexpr LONG CLR_DARKPINK = 11;
constexpr LONG CLR_DARKGREEN = 12;
constexpr LONG CLR_DARKCYAN = 13;
constexpr LONG CLR_BROWN = 14;
constexpr LONG CLR_PALEGRAY = 15;

// A run of pels of one row for GpiSetPelSpans: X0 through X1 of row Y,
// both drawn, in COLOUR, which then stays the current colour as after
// GpiSetColor; PELSPAN_CURRENT_COLOR draws in the current colour.
constexpr LONG PELSPAN_CURRENT_COLOR = -256;
struct PELSPAN {
    LONG x0;
    LONG x1;
    LONG y;
    LONG colour;
};

// RGB value (0xRRGGBB) of a default colour index, CLR_WHITE or CLR_BLACK;
// CLR_DEFAULT gives the neutral colour. Any other value gives black.
ULONG gpiColorToRgb(LONG colour);

// Logical colour table options and formats.
constexpr ULONG LCOL_RESET = 0x0001;
constexpr ULONG LCOL_REALIZABLE = 0x0002;
constexpr ULONG LCOL_PURECOLOR = 0x0004;
constexpr LONG LCOLF_CONSECRGB = 0;
constexpr LONG LCOLF_INDRGB = 1;
constexpr LONG LCOLF_RGB = 2;

// Foreground mix modes.
constexpr LONG FM_ERROR = -1;
constexpr LONG FM_DEFAULT = 0;
constexpr LONG FM_OR = 1;
constexpr LONG FM_OVERPAINT = 2;
constexpr LONG FM_XOR = 4;
constexpr LONG FM_LEAVEALONE = 5;
constexpr LONG FM_AND = 6;
constexpr LONG FM_INVERT = 10;

// Background mix modes (kept as attributes; no primitive here draws a
// background).
constexpr LONG BM_DEFAULT = 0;
constexpr LONG BM_OR = 1;
constexpr LONG BM_OVERPAINT = 2;
constexpr LONG BM_XOR = 4;
constexpr LONG BM_LEAVEALONE = 5;

// Presentation space creation options.
constexpr ULONG PU_ARBITRARY = 0x0004;
constexpr ULONG PU_PELS = 0x0008;
constexpr ULONG GPIF_DEFAULT = 0;
constexpr ULONG GPIF_LONG = 0x0100;
constexpr ULONG GPIT_NORMAL = 0;
constexpr ULONG GPIT_MICRO = 0x1000;
constexpr ULONG GPIA_NOASSOC = 0;
constexpr ULONG GPIA_ASSOC = 0x4000;

// Device contexts.
constexpr LONG OD_DIRECT = 5;
constexpr LONG OD_MEMORY = 8;

struct DEVOPENSTRUC {
    PCSZ pszLogAddress;
    PCSZ pszDriverName;
    PVOID pdriv;
    PCSZ pszDataType;
    PCSZ pszComment;
    PCSZ pszQueueProcName;
    PCSZ pszQueueProcParams;
    PCSZ pszSpoolerParams;
    PCSZ pszNetworkParams;
};

constexpr LONG CAPS_BITMAP_FORMATS = 39;
constexpr LONG DEV_ERROR = 0;
constexpr LONG DEV_OK = 1;

// Return values of drawing calls.
constexpr LONG GPI_ERROR = 0;
constexpr LONG GPI_OK = 1;
constexpr LONG GPI_ALTERROR = -1;
constexpr HBITMAP HBM_ERROR = static_cast<HBITMAP>(-1);

// Bitmap creation options and compression.
constexpr ULONG CBM_INIT = 0x0004;
constexpr ULONG BCA_UNCOMP = 0;

struct BITMAPINFOHEADER2 {
    ULONG cbFix;
    ULONG cx;
    ULONG cy;
    USHORT cPlanes;
    USHORT cBitCount;
    ULONG ulCompression;
    ULONG cbImage;
    ULONG cxResolution;
    ULONG cyResolution;
    ULONG cclrUsed;
    ULONG cclrImportant;
    USHORT usUnits;
    USHORT usReserved;
    USHORT usRecording;
    USHORT usRendering;
    ULONG cSize1;
    ULONG cSize2;
    ULONG ulColorEncoding;
    ULONG ulIdentifier;
};
static_assert(sizeof(BITMAPINFOHEADER2) == 64);

struct RGB2 {
    BYTE bBlue;
    BYTE bGreen;
    BYTE bRed;
    BYTE fcOptions;
};

// A bitmap header followed by its colour table. The table starts cbFix
// bytes after the start of the record.
struct BITMAPINFO2 {
    ULONG cbFix;
    ULONG cx;
    ULONG cy;
    USHORT cPlanes;
    USHORT cBitCount;
    ULONG ulCompression;
    ULONG cbImage;
    ULONG cxResolution;
    ULONG cyResolution;
    ULONG cclrUsed;
    ULONG cclrImportant;
    USHORT usUnits;
    USHORT usReserved;
    USHORT usRecording;
    USHORT usRendering;
    ULONG cSize1;
    ULONG cSize2;
    ULONG ulColorEncoding;
    ULONG ulIdentifier;
    RGB2 argbColor[1];
};
static_assert(offsetof(BITMAPINFO2, argbColor) == sizeof(BITMAPINFOHEADER2));

// Primitive types and line bundle attributes.
constexpr LONG PRIM_LINE = 1;

constexpr ULONG LBB_COLOR = 0x0001;
constexpr ULONG LBB_BACK_COLOR = 0x0002;
constexpr ULONG LBB_MIX_MODE = 0x0004;
constexpr ULONG LBB_BACK_MIX_MODE = 0x0008;
constexpr ULONG LBB_WIDTH = 0x0010;
constexpr ULONG LBB_GEOM_WIDTH = 0x0020;
constexpr ULONG LBB_TYPE = 0x0040;
constexpr ULONG LBB_END = 0x0080;
constexpr ULONG LBB_JOIN = 0x0100;

struct LINEBUNDLE {
    LONG lColor;
    LONG lBackColor;
    USHORT usMixMode;
    USHORT usBackMixMode;
    LONG fxWidth;
    LONG lGeomWidth;
    USHORT usType;
    USHORT usEnd;
    USHORT usJoin;
    USHORT usReserved;
};

constexpr LONG LINEWIDTH_NORMAL = 0x00010000;
constexpr USHORT LINETYPE_DEFAULT = 0;
constexpr USHORT LINETYPE_SOLID = 7;
constexpr USHORT LINEEND_DEFAULT = 0;
constexpr USHORT LINEJOIN_DEFAULT = 0;

// GpiBox control.
constexpr LONG DRO_FILL = 1;
constexpr LONG DRO_OUTLINE = 2;
constexpr LONG DRO_OUTLINEFILL = 3;

// Raster operations (truth tables over source 0xCC and destination 0xAA)
// and bit-block transfer options.
constexpr LONG ROP_SRCCOPY = 0x00CC;
constexpr LONG ROP_SRCPAINT = 0x00EE;
constexpr LONG ROP_SRCAND = 0x0088;
constexpr LONG ROP_SRCINVERT = 0x0066;
constexpr LONG ROP_NOTSRCCOPY = 0x0033;
constexpr LONG ROP_DSTINVERT = 0x0055;
constexpr LONG ROP_ZERO = 0x0000;
constexpr LONG ROP_ONE = 0x00FF;

constexpr ULONG BBO_OR = 0;
constexpr ULONG BBO_AND = 1;
constexpr ULONG BBO_IGNORE = 2;

// Bitmap drawing flags.
constexpr ULONG DBM_NORMAL = 0;
constexpr ULONG DBM_INVERT = 1;
constexpr ULONG DBM_STRETCH = 4;
constexpr ULONG DBM_IMAGEATTRS = 8;
