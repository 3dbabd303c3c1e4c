/*
 * Measures a line of text and draws it as coverage values on an InkCanvas. Construction resolves
 * the family to a font file, opens it with FreeType and fixes the size; a step that fails leaves
 * face_ null, after which advance gives 0 and draw does nothing. Both methods take each byte as
 * one character code and load it into the face's single glyph slot, so although const they change
 * state shared by users of the same object.
 */
#include "image/TextFace.h"

#include <string>

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include "image/InkCanvas.h"

namespace {

// The file of the font fontconfig matches best for the family; empty for
// none. The configuration is made and released here, so nothing of it
// stays behind.
std::string fontFile(const char* family)
{
    std::string file;
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config)
        return file;
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family));
    if (pattern) {
        FcConfigSubstitute(config, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        FcPattern* match = FcFontMatch(config, pattern, &result);
        FcChar8* path = nullptr;
        // path points into match, so the text is copied before the pattern is destroyed.
        if (match && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path)
            file = reinterpret_cast<const char*>(path);
        if (match)
            FcPatternDestroy(match);
        FcPatternDestroy(pattern);
    }
    FcConfigDestroy(config);
    return file;
}

// 26.6 fixed point to whole pels, rounded up.
std::int32_t pelsUp(FT_Pos value)
{
    // For a positive value, 800 (12.5 pels) gives 863 / 64 = 13, while 768 stays 12.
    return static_cast<std::int32_t>((value + 63) / 64);
}

} // namespace

TextFace::TextFace(const char* family, int pels)
{
    const std::string file = fontFile(family);
    FT_Library library = nullptr;
    if (file.empty() || FT_Init_FreeType(&library) != 0)
        return;
    // Stored before the face is opened, so the destructor frees the library even after an early
    // return.
    library_ = library;
    FT_Face face = nullptr;
    if (FT_New_Face(library, file.c_str(), 0, &face) != 0)
        return;
    if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pels)) != 0) {
        FT_Done_Face(face);
        return;
    }
    face_ = face;
    ascent_ = pelsUp(face->size->metrics.ascender);
    descent_ = pelsUp(-face->size->metrics.descender);
}

TextFace::~TextFace()
{
    // The face goes first, because FT_Done_FreeType destroys the library's remaining faces too.
    if (face_)
        FT_Done_Face(static_cast<FT_Face>(face_));
    if (library_)
        FT_Done_FreeType(static_cast<FT_Library>(library_));
}

std::int32_t TextFace::advance(const std::string& text) const
{
    if (!face_)
        return 0;
    auto face = static_cast<FT_Face>(face_);
    FT_Pos width = 0;
    // Sums in 1/64 pel and rounds once, so rounding errors do not add up.
    for (unsigned char c : text) {
        if (FT_Load_Char(face, c, FT_LOAD_DEFAULT) == 0)
            width += face->glyph->advance.x;
    }
    return pelsUp(width);
}

void TextFace::draw(const std::string& text, InkCanvas& canvas, std::int32_t x, std::int32_t baseline) const
{
    if (!face_)
        return;
    auto face = static_cast<FT_Face>(face_);
    FT_Pos pen = static_cast<FT_Pos>(x) * 64;
    for (unsigned char c : text) {
        if (FT_Load_Char(face, c, FT_LOAD_RENDER) != 0)
            continue;
        const FT_GlyphSlot glyph = face->glyph;
        const FT_Bitmap& bitmap = glyph->bitmap;
        const std::int32_t left = static_cast<std::int32_t>(pen / 64) + glyph->bitmap_left;
        // bitmap_top counts upwards from the baseline and canvas rows downwards: baseline 20 with
        // bitmap_top 9 starts at row 11.
        const std::int32_t top = baseline - glyph->bitmap_top;
        for (unsigned row = 0; row < bitmap.rows; ++row) {
            const unsigned char* pels = bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch;
            for (unsigned column = 0; column < bitmap.width; ++column)
                canvas.ink(left + static_cast<std::int32_t>(column), top + static_cast<std::int32_t>(row),
                           pels[column]);
        }
        pen += glyph->advance.x;
    }
}
