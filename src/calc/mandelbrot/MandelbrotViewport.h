// The rectangle of the complex plane a Mandelbrot picture shows, with its
// iteration limit and its size in pixels: the checks the boundary scan
// needs before it starts, and the zoom into a box marked on a picture.
#pragma once

#include <cstdint>

// One picture's viewport. The defaults are the picture a new Mandelbrot
// window offers.
struct MandelbrotViewport {
    long double xMin = -2.5L;
    long double xMax = 1.5L;
    long double yMin = -1.5L;
    long double yMax = 1.5L;
    std::int32_t iterations = 500;
    std::int32_t width = 400;
    std::int32_t height = 400;
};

// Bounds of a viewport the scan computes soundly. A side needs two pixels
// (the pixel step divides the range by side − 1); the largest picture is
// 10000 × 10000. Any positive iteration limit fits the count map's cells.
constexpr std::int32_t kMinPictureSide = 2;
constexpr std::int32_t kMaxPictureSide = 10000;
constexpr std::int32_t kMinIterations = 1;

enum class ViewportCheck {
    Valid,
    BadRange,        // not xMin < xMax and yMin < yMax with finite widths
    BadPictureSize,  // a side outside kMinPictureSide … kMaxPictureSide
    BadIterations,   // below kMinIterations
};

// The first problem found, in the order of the enumeration.
ViewportCheck checkViewport(const MandelbrotViewport& viewport);

// A box marked on a picture, in picture pixels, x1 < x2 and y1 < y2.
struct PixelBox {
    std::int32_t x1 = 0;
    std::int32_t y1 = 0;
    std::int32_t x2 = 0;
    std::int32_t y2 = 0;
};

// The viewport of a zoom into `box` on a picture of `picture`'s size:
// xMin + (x1 / W)·(xMax − xMin) … xMin + (x2 / W)·(xMax − xMin), likewise
// for y with H, each quotient formed in extended precision. The iteration
// limit is kept; the picture size is the default one.
MandelbrotViewport zoomViewport(const MandelbrotViewport& picture, const PixelBox& box);
