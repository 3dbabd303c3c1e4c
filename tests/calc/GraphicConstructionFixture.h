// Drives a graphic construction window through its popup menu, its dialogs
// and its column tracker, and computes its pictures independently: white,
// the curve of the n-th iterate and the diagonal in black, the cobweb
// steps in red.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "calc/construction/GraphicConstructionWindow.h"
#include "support/AppFixture.h"

constexpr ULONG WHITE = 0xFFFFFF;
constexpr ULONG BLACK = 0x000000;
constexpr ULONG RED = 0xFF0000;

// A colour picture computed the way the construction draws it.
class ConstructionReference {
public:
    ConstructionReference(std::int32_t width, std::int32_t height);

    // The curve of f applied n times and the diagonal of a square picture.
    void curveAndDiagonal(long double lambda, int n);
    // Steps FROM … TO − 1 (counted from 0) of the orbit from x0.
    void orbit(long double lambda, long double x0, int from, int to);

    ULONG at(long x, long y) const { return pels_[static_cast<std::size_t>(y * width_ + x)]; }
    std::int32_t width() const { return width_; }
    std::int32_t height() const { return height_; }

private:
    void set(long x, long y, ULONG rgb);
    void line(long x1, long y1, long x2, long y2, ULONG rgb);

    std::int32_t width_;
    std::int32_t height_;
    std::vector<ULONG> pels_;
};

// Success when the picture's bitmap has exactly the reference's pels.
::testing::AssertionResult pictureIs(HBITMAP bitmap, const ConstructionReference& reference);

class ConstructionFixture : public AppFixture {
protected:
    // Starts a window for LAMBDA on a W x H picture and confirms dialog 1.
    HWND open(long double lambda, std::int32_t width, std::int32_t height);
    GraphicConstructionWindow& window() const;
    GraphicConstructionJob& job() const;
    HWND client() const { return clientOf(frame_); }
    // Opens the popup menu on the client and chooses item ID.
    void choose(USHORT id);
    // Dialog 3: key presses, or a time of MS milliseconds.
    void waitForKeys();
    void waitMilliseconds(const std::string& ms);
    // "~X0": the column picked at client x = COLUMN, then X0 typed into
    // dialog 4 (the proposal kept when X0 is empty) and confirmed.
    void addStartValue(LONG column, const std::string& x0);
    // Waits until the picture's pel (x, y) has the colour.
    bool waitPel(long x, long y, ULONG rgb, int timeoutMs = 5000);
    ULONG pel(long x, long y) const;

    HWND frame_ = NULLHANDLE;
};
