// Text in one sans-serif face at one size, found through fontconfig and
// rasterised by FreeType into ink coverage: the labels of pictures written
// without a display. Left to right, one line, the glyphs' own advances.
#pragma once

#include <cstdint>
#include <string>

class InkCanvas;

class TextFace {
public:
    // The face fontconfig matches for FAMILY, PELS pels high (its em).
    TextFace(const char* family, int pels);
    ~TextFace();
    TextFace(const TextFace&) = delete;
    TextFace& operator=(const TextFace&) = delete;

    // False when no font was found or FreeType could not open it.
    bool usable() const { return face_ != nullptr; }
    // Pels above and below the baseline a line takes, and their sum.
    std::int32_t ascent() const { return ascent_; }
    std::int32_t lineHeight() const { return ascent_ + descent_; }
    // The width of the text's line in pels.
    std::int32_t advance(const std::string& text) const;
    // Draws the text with its baseline's left end at (x, baseline).
    void draw(const std::string& text, InkCanvas& canvas, std::int32_t x, std::int32_t baseline) const;

private:
    void* library_ = nullptr;
    void* face_ = nullptr;
    std::int32_t ascent_ = 0;
    std::int32_t descent_ = 0;
};
