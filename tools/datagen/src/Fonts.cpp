#include "Fonts.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <iconv.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "Paint.h"
#include "Sheet.h"
#include "Textures.h"

namespace datagen {

namespace {

// The game's fonts: page file name, face, pixel size, outline, the spacing the loader adds after each glyph and
// the lines (from the top of a line) where capitals and small letters start, which place the baseline. The medium
// and large fonts are outlined too: the game writes its titles in them in white without a shadow, over white clouds
// and white hens as well as the dark sky.
struct FontSpec {
    const char* file;
    const char* face;
    int pixelSize;
    int outline;
    int glyphSpacing;
    int upperLine;
    int lowerLine;
    int firstSymbol;  // first position on page 1
    int lastSymbol;   // last position on the pages
};

const FontSpec kFonts[] = {
    {"font-tiny", "DejaVu Sans:bold", 8, 0, 1, 0, 0, 33, 128},
    {"font-small", "DejaVu Sans:bold", 10, 0, 1, 2, 4, 0, 255},
    {"font-small-outline", "DejaVu Sans:bold", 10, 1, -1, 3, 5, 0, 255},
    {"font-medium", "DejaVu Sans Condensed:bold", 19, 1, 1, 4, 9, 0, 255},
    {"font-large", "DejaVu Sans Condensed:bold", 26, 1, -2, 9, 19, 0, 255},
};

const int kPageLimit = 512;

// An 8-bit coverage image of one glyph frame, top-left at the top of the line.
struct Glyph {
    int w = 1, h = 1;
    std::vector<uint8_t> alpha = std::vector<uint8_t>(1, 0);
};

Glyph emptyGlyph(int w, int h)
{
    Glyph g;
    g.w = std::max(1, w);
    g.h = std::max(1, h);
    g.alpha.assign(size_t(g.w) * size_t(g.h), 0);
    return g;
}

std::string findFontFile(const char* pattern)
{
    FcInit();
    FcPattern* request = FcNameParse(reinterpret_cast<const FcChar8*>(pattern));
    FcConfigSubstitute(nullptr, request, FcMatchPattern);
    FcDefaultSubstitute(request);
    FcResult result;
    FcPattern* match = FcFontMatch(nullptr, request, &result);
    std::string file;
    FcChar8* path = nullptr;
    if (match && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch)
        file = reinterpret_cast<const char*>(path);
    if (match)
        FcPatternDestroy(match);
    FcPatternDestroy(request);
    if (file.empty())
        throw std::runtime_error(std::string("no font for ") + pattern);
    return file;
}

// Unicode of each byte of a Windows code page; bytes the code page leaves undefined map to themselves.
std::vector<uint16_t> codePageTable(int codePage)
{
    std::vector<uint16_t> table(256);
    std::string name = "CP" + std::to_string(codePage);
    iconv_t conv = iconv_open("UTF-16LE", name.c_str());
    if (conv == iconv_t(-1))
        throw std::runtime_error("no converter for " + name);
    for (int b = 0; b < 256; ++b) {
        char in = char(b), out[4] = {};
        char* inPtr = &in;
        char* outPtr = out;
        size_t inLeft = 1, outLeft = sizeof out;
        iconv(conv, nullptr, nullptr, nullptr, nullptr);
        bool ok = iconv(conv, &inPtr, &inLeft, &outPtr, &outLeft) != size_t(-1) && outLeft == 2;
        table[size_t(b)] = ok ? uint16_t(uint8_t(out[0]) | uint8_t(out[1]) << 8) : uint16_t(b);
    }
    iconv_close(conv);
    return table;
}

// The font at `pixels` image pixels to a logical one: every measure in pixels grows by the factor.
FontSpec scaledBy(const FontSpec& spec, int pixels)
{
    FontSpec scaled = spec;
    for (int* measure :
         {&scaled.pixelSize, &scaled.outline, &scaled.glyphSpacing, &scaled.upperLine, &scaled.lowerLine})
        *measure *= pixels;
    return scaled;
}

class Rasteriser {
public:
    Rasteriser(const FontSpec& spec, FT_Library library, int pixels) : spec(spec), pixels(pixels)
    {
        std::string file = findFontFile(spec.face);
        if (FT_New_Face(library, file.c_str(), 0, &face))
            throw std::runtime_error("cannot open font " + file);
        FT_Set_Pixel_Sizes(face, 0, FT_UInt(spec.pixelSize));
        int cap = inkTop('H'), xHeight = inkTop('x');
        baseline = std::max(spec.upperLine + cap, spec.lowerLine + xHeight) + spec.outline;
    }
    ~Rasteriser() { FT_Done_Face(face); }
    Rasteriser(const Rasteriser&) = delete;
    Rasteriser& operator=(const Rasteriser&) = delete;

    int lineBaseline() const { return baseline; }
    int imagePixels() const { return pixels; }

    // The glyph of a character: its advance (less the spacing the game adds) wide, down to the lowest ink.
    Glyph character(uint32_t code)
    {
        if (FT_Load_Char(face, code, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) || !FT_Get_Char_Index(face, code))
            return emptyGlyph(1, 1);
        FT_GlyphSlot slot = face->glyph;
        int advance = int(std::lround(slot->advance.x / 64.0));
        int w = std::max(1, advance - spec.glyphSpacing + 2 * spec.outline);
        int left = slot->bitmap_left + spec.outline, top = baseline - slot->bitmap_top;
        int bottom = top + int(slot->bitmap.rows) + spec.outline;
        Glyph g = emptyGlyph(w, std::max(1, bottom));
        for (int y = 0; y < int(slot->bitmap.rows); ++y)
            for (int x = 0; x < int(slot->bitmap.width); ++x) {
                int gx = left + x, gy = top + y;
                if (gx >= 0 && gx < g.w && gy >= 0 && gy < g.h)
                    g.alpha[size_t(gy * g.w + gx)] = slot->bitmap.buffer[y * slot->bitmap.pitch + x];
            }
        return g;
    }

    // A picture glyph drawn with cairo, as tall as the capitals' baseline and square; the painter draws in logical
    // pixels. An outlined icon keeps the width it has without the outline (the screens place icons beside texts),
    // its picture drawn smaller inside it to leave room for the outline.
    Glyph picture(const std::function<void(cairo_t*, double)>& paint)
    {
        const int box = baseline - spec.outline;
        const int size = box - 2 * spec.outline;
        Glyph g = emptyGlyph(box + 1, baseline + spec.outline);
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, g.w, g.h);
        cairo_t* cr = cairo_create(surface);
        cairo_translate(cr, spec.outline, 2 * spec.outline);  // standing on the baseline
        cairo_scale(cr, pixels, pixels);
        paint(cr, double(size) / pixels);
        cairo_destroy(cr);
        cairo_surface_flush(surface);
        const uint8_t* data = cairo_image_surface_get_data(surface);
        int stride = cairo_image_surface_get_stride(surface);
        for (int y = 0; y < g.h; ++y)
            for (int x = 0; x < g.w; ++x)
                g.alpha[size_t(y * g.w + x)] = data[y * stride + x];
        cairo_surface_destroy(surface);
        return g;
    }

private:
    int inkTop(uint32_t code)
    {
        FT_Load_Char(face, code, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT);
        return face->glyph->bitmap_top;
    }

    const FontSpec& spec;
    const int pixels;
    FT_Face face = nullptr;
    int baseline = 0;
};

// The icons the texts place below U+0020, drawn in white on transparent.
void drawIcon(cairo_t* cr, double s, int code)
{
    cairo_set_source_rgba(cr, 1, 1, 1, 1);
    cairo_set_line_width(cr, std::max(1.2, s * 0.14));
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    double m = s * 0.12, c = s / 2;
    auto arrowHead = [&](double x, double y, double dx, double dy) {
        double len = s * 0.3;
        cairo_move_to(cr, x - dx * len - dy * len * 0.8, y - dy * len + dx * len * 0.8);
        cairo_line_to(cr, x, y);
        cairo_line_to(cr, x - dx * len + dy * len * 0.8, y - dy * len - dx * len * 0.8);
    };
    switch (code) {
    case 1:  // tick
        cairo_move_to(cr, m, c);
        cairo_line_to(cr, s * 0.4, s - m);
        cairo_line_to(cr, s - m, m);
        break;
    case 2:  // cancel
        cairo_move_to(cr, m, m);
        cairo_line_to(cr, s - m, s - m);
        cairo_move_to(cr, s - m, m);
        cairo_line_to(cr, m, s - m);
        break;
    case 3: case 4: case 5: case 6: case 7: case 8: {
        // arrows left, right, up, down, then the value selectors' left and right: solid triangles
        static const double dirs[6][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}, {-1, 0}, {1, 0}};
        double dx = dirs[code - 3][0], dy = dirs[code - 3][1];
        cairo_move_to(cr, c + dx * (c - m), c + dy * (c - m));
        cairo_line_to(cr, c - dx * (c - m) - dy * (c - m), c - dy * (c - m) + dx * (c - m));
        cairo_line_to(cr, c - dx * (c - m) + dy * (c - m), c - dy * (c - m) - dx * (c - m));
        cairo_close_path(cr);
        cairo_fill(cr);
        return;
    }
    case 9:  // back
        cairo_move_to(cr, s - m, c);
        cairo_line_to(cr, m, c);
        arrowHead(m, c, -1, 0);
        break;
    case 10:  // next
        cairo_move_to(cr, m, c);
        cairo_line_to(cr, s - m, c);
        arrowHead(s - m, c, 1, 0);
        break;
    case 11:  // refresh
        cairo_arc(cr, c, c, c - m, -kPi * 0.3, kPi * 1.5);
        arrowHead(c, m, 1, 0);
        break;
    case 12:  // default
        cairo_arc(cr, c, c, c - m, 0, 2 * kPi);
        cairo_stroke(cr);
        cairo_arc(cr, c, c, s * 0.12, 0, 2 * kPi);
        cairo_fill(cr);
        return;
    case 13:  // help
        cairo_arc(cr, c, s * 0.35, s * 0.22, -kPi, kPi * 0.4);
        cairo_line_to(cr, c, s * 0.68);
        cairo_stroke(cr);
        cairo_arc(cr, c, s - m, s * 0.08, 0, 2 * kPi);
        cairo_fill(cr);
        return;
    case 14:  // unlock: an open padlock
        cairo_rectangle(cr, m, c, s - 2 * m, c - m);
        cairo_fill(cr);
        cairo_arc(cr, c + s * 0.12, c - s * 0.05, s * 0.22, kPi, 2 * kPi);
        break;
    case 15:  // key: a ring, the shaft and two teeth
        cairo_arc(cr, m + s * 0.17, c, s * 0.17, 0, 2 * kPi);
        cairo_move_to(cr, m + s * 0.34, c);
        cairo_line_to(cr, s - m, c);
        cairo_move_to(cr, s - m, c);
        cairo_line_to(cr, s - m, c + s * 0.22);
        cairo_move_to(cr, s * 0.7, c);
        cairo_line_to(cr, s * 0.7, c + s * 0.16);
        break;
    case 16:  // start
        cairo_move_to(cr, m * 1.5, m);
        cairo_line_to(cr, s - m, c);
        cairo_line_to(cr, m * 1.5, s - m);
        cairo_close_path(cr);
        cairo_fill(cr);
        return;
    default:
        return;
    }
    cairo_stroke(cr);
}

bool isIcon(int position) { return position >= 1 && position <= 16; }

void addOutline(Glyph& g, int outline)
{
    if (outline <= 0)
        return;
    std::vector<uint8_t> dark(g.alpha.size(), 0);
    for (int y = 0; y < g.h; ++y)
        for (int x = 0; x < g.w; ++x) {
            uint8_t most = 0;
            for (int dy = -outline; dy <= outline; ++dy)
                for (int dx = -outline; dx <= outline; ++dx) {
                    int sx = x + dx, sy = y + dy;
                    if (sx >= 0 && sx < g.w && sy >= 0 && sy < g.h)
                        most = std::max(most, g.alpha[size_t(sy * g.w + sx)]);
                }
            dark[size_t(y * g.w + x)] = most;
        }
    // Packed as white coverage in the low byte, black outline coverage in the high byte.
    std::vector<uint8_t> packed(g.alpha.size() * 2);
    for (size_t i = 0; i < g.alpha.size(); ++i) {
        packed[i * 2] = g.alpha[i];
        packed[i * 2 + 1] = dark[i];
    }
    g.alpha = std::move(packed);
}

// Writes glyphs as font pages: white glyphs (with a black outline where packed) on transparent, frames in order,
// a new page whenever one is full.
void writePages(Output& out, Archive archive, const std::string& pathPrefix, std::vector<Glyph>& glyphs, bool outlined,
                bool numbered, int pixels)
{
    const int pageLimit = kPageLimit * pixels;
    size_t first = 0;
    int page = 1;
    while (first < glyphs.size()) {
        std::vector<Frame> frames;
        int x = 0, y = 0, rowHeight = 0, width = 0;
        size_t i = first;
        for (; i < glyphs.size(); ++i) {
            const Glyph& g = glyphs[i];
            if (x + g.w > pageLimit) {
                x = 0;
                y += rowHeight;
                rowHeight = 0;
            }
            if (y + g.h > pageLimit)
                break;
            frames.push_back({x, y, g.w, g.h});
            x += g.w;
            rowHeight = std::max(rowHeight, g.h);
            width = std::max(width, x);
        }
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, y + rowHeight);
        cairo_surface_flush(surface);
        uint8_t* data = cairo_image_surface_get_data(surface);
        int stride = cairo_image_surface_get_stride(surface);
        for (size_t k = 0; k < frames.size(); ++k) {
            const Glyph& g = glyphs[first + k];
            for (int gy = 0; gy < g.h; ++gy)
                for (int gx = 0; gx < g.w; ++gx) {
                    size_t at = size_t(gy * g.w + gx);
                    uint32_t white = outlined ? g.alpha[at * 2] : g.alpha[at];
                    uint32_t dark = outlined ? g.alpha[at * 2 + 1] : 0;
                    uint32_t alpha = white + dark * (255 - white) / 255;
                    auto* pixel = reinterpret_cast<uint32_t*>(data + (frames[k].top + gy) * stride) + frames[k].left + gx;
                    *pixel = alpha << 24 | white << 16 | white << 8 | white;
                }
        }
        cairo_surface_mark_dirty(surface);
        std::string path = numbered ? pathPrefix + "-" + std::to_string(page) + ".tga" : pathPrefix + ".tga";
        addImageWithSheet(out, archive, path, surface, frames);
        cairo_surface_destroy(surface);
        first = i;
        ++page;
        if (!numbered && first < glyphs.size())
            throw std::runtime_error("symbol page overflows: " + path);
    }
}

Glyph glyphAt(Rasteriser& font, const std::vector<uint16_t>& table, int position, bool icons)
{
    if (position < 32)
        return icons && isIcon(position) ? font.picture([position](cairo_t* cr, double s) { drawIcon(cr, s, position); })
                                          : emptyGlyph(1, 1);
    if (position == 32)
        return emptyGlyph(1, 1);  // the space never takes a glyph from a page
    if (position == 0x7F)
        return font.character(0x0131);  // dotless i, the base of the accented i letters
    uint16_t code = table[size_t(position)];
    if (code == position && position >= 0x80 && position < 0xA0)
        return emptyGlyph(1, 1);  // undefined in this code page
    return font.character(code);
}

// The tiny font's symbol pages: the text caret, the check box and the editor's row prefixes.
void writeTinySymbols(Output& out, Rasteriser& tiny)
{
    const int pixels = tiny.imagePixels();
    int h = tiny.lineBaseline() + 2 * pixels;
    auto picture = [&](std::function<void(cairo_t*, double)> paint) { return tiny.picture(std::move(paint)); };
    std::vector<Glyph> gui(15, emptyGlyph(1, 1));
    gui[1] = emptyGlyph(pixels, h);
    gui[2] = emptyGlyph(2 * pixels, h);
    std::fill(gui[1].alpha.begin(), gui[1].alpha.end(), 255);
    std::fill(gui[2].alpha.begin(), gui[2].alpha.end(), 255);
    auto box = [](cairo_t* cr, double s, bool on) {
        cairo_set_source_rgba(cr, 1, 1, 1, 1);
        cairo_set_line_width(cr, 1);
        cairo_rectangle(cr, 0.5, 0.5, s - 1, s - 1);
        cairo_stroke(cr);
        if (on) {
            cairo_rectangle(cr, 2, 2, s - 4, s - 4);
            cairo_fill(cr);
        }
    };
    gui[13] = picture([&](cairo_t* cr, double s) { box(cr, s, false); });
    gui[14] = picture([&](cairo_t* cr, double s) { box(cr, s, true); });
    writePages(out, Archive::Main, "gfx/font/font-tiny-GUIsymbols", gui, false, false, pixels);

    std::vector<Glyph> editor;
    editor.push_back(picture([](cairo_t* cr, double s) {  // container: a triangle
        cairo_set_source_rgba(cr, 1, 1, 1, 1);
        polygonPath(cr, {1, 1, s - 1, s / 2, 1, s - 1});
        cairo_fill(cr);
    }));
    editor.push_back(picture([](cairo_t* cr, double s) {  // sub-object: a diamond
        cairo_set_source_rgba(cr, 1, 1, 1, 1);
        polygonPath(cr, {s / 2, 0, s, s / 2, s / 2, s, 0, s / 2});
        cairo_fill(cr);
    }));
    editor.push_back(picture([](cairo_t* cr, double s) {  // call: a ring
        cairo_set_source_rgba(cr, 1, 1, 1, 1);
        cairo_set_line_width(cr, 1.5);
        circlePath(cr, s / 2, s / 2, s / 2 - 1);
        cairo_stroke(cr);
    }));
    editor.push_back(picture([](cairo_t* cr, double s) {  // flags: a small grid
        cairo_set_source_rgba(cr, 1, 1, 1, 1);
        for (int i = 0; i < 4; ++i)
            cairo_rectangle(cr, (i % 2) * s / 2, (i / 2) * s / 2, s / 2 - 1, s / 2 - 1);
        cairo_fill(cr);
    }));
    writePages(out, Archive::Main, "gfx/font/font-tiny-editorsymbols", editor, false, false, pixels);
}

}  // namespace

void generateFonts(Output& out, int pixels)
{
    FT_Library library;
    if (FT_Init_FreeType(&library))
        throw std::runtime_error("FreeType failed to start");
    const struct { int number; Archive archive; } codePages[] = {
        {1250, Archive::Cp1250}, {1251, Archive::Cp1251}, {1252, Archive::Cp1252}};
    for (const FontSpec& logical : kFonts) {
        const FontSpec spec = scaledBy(logical, pixels);
        Rasteriser font(spec, library, pixels);
        for (const auto& cp : codePages) {
            std::vector<uint16_t> table = codePageTable(cp.number);
            std::vector<Glyph> glyphs;
            for (int position = spec.firstSymbol; position <= spec.lastSymbol; ++position) {
                glyphs.push_back(glyphAt(font, table, position, spec.firstSymbol == 0));
                addOutline(glyphs.back(), spec.outline);
            }
            std::string prefix = "gfx/font/" + std::to_string(cp.number) + "/" + spec.file;
            writePages(out, cp.archive, prefix, glyphs, spec.outline > 0, true, pixels);
        }
        if (spec.firstSymbol != 0)
            writeTinySymbols(out, font);
    }
    FT_Done_FreeType(library);
}

}
