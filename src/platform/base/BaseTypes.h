// Basic scalar, handle and geometry types shared by every part of the
// window-system layer (win, gpi, dos).
#pragma once

#include <cstdint>

using CHAR = char;
using UCHAR = unsigned char;
using BYTE = unsigned char;
using SHORT = std::int16_t;
using USHORT = std::uint16_t;
using LONG = std::int32_t;
using ULONG = std::uint32_t;
using BOOL = std::uint32_t;
using APIRET = ULONG;
using PSZ = char*;
using PCSZ = const char*;
using PVOID = void*;

constexpr BOOL TRUE = 1;
constexpr BOOL FALSE = 0;
constexpr ULONG NO_ERROR = 0;

// Every handle is a 32-bit number; 0 is "none".
using LHANDLE = ULONG;
using HWND = LHANDLE;
using HAB = LHANDLE;
using HMQ = LHANDLE;
using HPS = LHANDLE;
using HDC = LHANDLE;
using HBITMAP = LHANDLE;
using HMODULE = LHANDLE;
using HENUM = LHANDLE;
using HPOINTER = LHANDLE;
using TID = ULONG;
using HFILE = ULONG;

constexpr LHANDLE NULLHANDLE = 0;

struct POINTL {
    LONG x;
    LONG y;
};

// Rectangle with inclusive left/bottom and exclusive right/top edges.
struct RECTL {
    LONG xLeft;
    LONG yBottom;
    LONG xRight;
    LONG yTop;
};

struct SIZEL {
    LONG cx;
    LONG cy;
};
