/*
 * Turns a family name into a font file through fontconfig, loads it with FreeType at a size fitted
 * to the cell height, and measures or draws strings with it. `open` tries the requested family and
 * then two fallbacks until `load` accepts a file. Measuring and drawing both go through
 * `loadGlyph`, which fills the face's single glyph slot, so a glyph's data must be used before the
 * next one is loaded. Fonts alive at the same time share one FreeType library.
 */
#include "platform/font/SystemFont.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>

#include "core/TextUtils.h"

// Owns the FreeType handle; `ft` stays null when initialisation fails, which `open` checks.
struct SystemFont::Library {
    FT_Library ft = nullptr;
    Library() { FT_Init_FreeType(&ft); }
    ~Library()
    {
        if (ft) {
            FT_Done_FreeType(ft);
        }
    }
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;
};

std::shared_ptr<SystemFont::Library> SystemFont::sharedLibrary()
{
    // A weak reference lets the library go with the last font using it; a later font then creates
    // a new one.
    static std::weak_ptr<SystemFont::Library> shared;
    auto library = shared.lock();
    if (!library) {
        library = std::make_shared<SystemFont::Library>();
        shared = library;
    }
    return library;
}

namespace {

// The family asked of fontconfig: display faces without a free equivalent get a condensed bold sans.
std::string fontconfigPattern(const std::u16string& family)
{
    std::string name = wideToUtf8(family);
    if (name == "Impact") {
        return "DejaVu Sans Condensed:bold";
    }
    return name.empty() ? std::string("sans-serif") : name;
}

std::string matchFontFile(const std::string& pattern)
{
    std::string path;
    if (!FcInit()) {
        return path;
    }
    // The string is parsed as a pattern, so ":bold" is read as a property and not as part of the
    // name.
    FcPattern* query = FcNameParse(reinterpret_cast<const FcChar8*>(pattern.c_str()));
    if (!query) {
        return path;
    }
    // Fontconfig expects both substitutions before a match: the configured rules first, then
    // defaults for what is still unset.
    FcConfigSubstitute(nullptr, query, FcMatchPattern);
    FcDefaultSubstitute(query);
    FcResult result = FcResultNoMatch;
    if (FcPattern* match = FcFontMatch(nullptr, query, &result)) {
        FcChar8* file = nullptr;
        if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file) {
            // `file` points into `match`, so the path is copied before the pattern is destroyed.
            path = reinterpret_cast<const char*>(file);
        }
        FcPatternDestroy(match);
    }
    FcPatternDestroy(query);
    return path;
}

FT_Face asFace(void* face) { return static_cast<FT_Face>(face); }

}  // namespace

std::u32string codePointsOf(const std::u16string& text)
{
    std::u32string points;
    points.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char16_t u = text[i];
        // The pair D83D DE00 becomes the single code point 1F600, and the extra increment skips
        // its second half.
        if (isHighSurrogate(u) && i + 1 < text.size() && isLowSurrogate(text[i + 1])) {
            points.push_back(combinedSurrogates(u, text[i + 1]));
            ++i;
        } else {
            points.push_back(u);
        }
    }
    return points;
}

std::unique_ptr<SystemFont> SystemFont::open(const std::u16string& family, int32_t cellHeight)
{
    std::unique_ptr<SystemFont> font(new SystemFont());
    font->library = sharedLibrary();
    if (!font->library->ft || cellHeight <= 0) {
        return nullptr;
    }
    for (const std::string& pattern : {fontconfigPattern(family), std::string("DejaVu Sans"), std::string("sans-serif")}) {
        std::string path = matchFontFile(pattern);
        if (!path.empty() && font->load(path, cellHeight)) {
            return font;
        }
    }
    return nullptr;
}

SystemFont::~SystemFont()
{
    if (face) {
        // The face is released here in the body, before the `library` member drops its reference,
        // because a face must not outlive its FreeType library.
        FT_Done_Face(asFace(face));
    }
}

bool SystemFont::load(const std::string& path, int32_t height)
{
    FT_Face loaded = nullptr;
    if (FT_New_Face(library->ft, path.c_str(), 0, &loaded) != 0) {
        return false;
    }
    // The descender is negative below the baseline, so subtracting it adds its depth.
    int units = loaded->ascender - loaded->descender;
    if (!FT_IS_SCALABLE(loaded) || units <= 0) {
        FT_Done_Face(loaded);
        return false;
    }
    // The em size that makes ascent + descent come out as the cell height.
    FT_F26Dot6 em = static_cast<FT_F26Dot6>(std::lround(64.0 * height * loaded->units_per_EM / units));
    // At 72 dpi a point equals a pixel. For height 24, 1000 units per em, ascender 900 and
    // descender -300, `em` is 1280, or 20 pixels, and the ascent comes to 18.
    if (FT_Set_Char_Size(loaded, 0, em, 72, 72) != 0) {
        FT_Done_Face(loaded);
        return false;
    }
    face = loaded;
    file = path;
    cellHeightPx = height;
    double ascender = static_cast<double>(loaded->ascender) * em / 64.0 / loaded->units_per_EM;
    ascentPx = std::clamp(static_cast<int32_t>(std::lround(ascender)), 0, height);
    return true;
}

bool SystemFont::loadGlyph(char32_t character, bool render) const
{
    // Embedded bitmaps are ignored, so glyphs come from the outlines.
    FT_Int32 flags = FT_LOAD_NO_BITMAP | (render ? FT_LOAD_RENDER : 0);
    return FT_Load_Char(asFace(face), character, flags) == 0;
}

SystemFont::Extent SystemFont::textExtent(const std::u16string& text) const
{
    int32_t width = 0;
    for (char32_t c : codePointsOf(text)) {
        if (loadGlyph(c, false)) {
            // Advances are in 1/64 pixel and rounded to the nearest pixel: 680 gives (680 + 32) >>
            // 6 = 11. `renderLine` moves its pen by the same amount, so measured and drawn widths
            // agree.
            width += static_cast<int32_t>((asFace(face)->glyph->advance.x + 32) >> 6);
        }
    }
    return {width, cellHeightPx};
}

SystemFont::AbcWidths SystemFont::abcWidths(char32_t character) const
{
    if (!loadGlyph(character, false)) {
        return {};
    }
    const FT_GlyphSlot slot = asFace(face)->glyph;
    int32_t advance = static_cast<int32_t>((slot->advance.x + 32) >> 6);
    // Rounding the bearing down and the width up: bearing 70, width 500 and advance 640 give a =
    // 1, b = 8 and c = 1. `a` and `c` can be negative where ink overhangs.
    int32_t a = static_cast<int32_t>(std::floor(slot->metrics.horiBearingX / 64.0));
    int32_t b = static_cast<int32_t>(std::ceil(slot->metrics.width / 64.0));
    return {a, b, advance - a - b};
}

std::vector<uint32_t> SystemFont::renderLine(const std::u16string& text, int32_t width, int32_t height,
                                             int32_t left) const
{
    std::vector<uint32_t> pixels(static_cast<size_t>(std::max(width, 0)) * std::max(height, 0), 0u);
    int32_t penX = left;
    for (char32_t c : codePointsOf(text)) {
        if (!loadGlyph(c, true)) {
            continue;
        }
        const FT_GlyphSlot slot = asFace(face)->glyph;
        const FT_Bitmap& bitmap = slot->bitmap;
        if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY) {
            penX += static_cast<int32_t>((slot->advance.x + 32) >> 6);
            continue;
        }
        for (uint32_t row = 0; row < bitmap.rows; ++row) {
            // `bitmap_top` is the height of the top row above the baseline, which lies at
            // `ascentPx`; with ascent 18 and top 14, drawing starts at y = 4.
            int32_t y = ascentPx - slot->bitmap_top + static_cast<int32_t>(row);
            for (uint32_t col = 0; col < bitmap.width && y >= 0 && y < height; ++col) {
                int32_t x = penX + slot->bitmap_left + static_cast<int32_t>(col);
                if (x < 0 || x >= width) {
                    continue;
                }
                uint32_t coverage = bitmap.buffer[row * bitmap.pitch + col];
                uint32_t& pixel = pixels[static_cast<size_t>(y) * width + x];
                uint32_t old = pixel & 0xFF;
                // Where glyphs overlap, the stronger coverage wins, so a later glyph cannot darken
                // an earlier one.
                uint32_t value = std::max(old, coverage);
                pixel = (value << 16) | (value << 8) | value;
            }
        }
        penX += static_cast<int32_t>((slot->advance.x + 32) >> 6);
    }
    return pixels;
}
