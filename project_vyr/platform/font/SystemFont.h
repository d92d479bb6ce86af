#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// A font of the system, found by family name through fontconfig and rasterised with FreeType.
// Sized by cell height (ascent + descent equals the requested height), it measures strings and draws
// them white on black into 32-bit top-down pixels whose colour bytes hold the glyph coverage.
class SystemFont {
public:
    struct Extent {
        int32_t width = 0;
        int32_t height = 0;
    };
    // The horizontal metrics of one character: a = left bearing, b = ink width, c = advance - a - b.
    struct AbcWidths {
        int32_t a = 0;
        int32_t b = 0;
        int32_t c = 0;
    };

    // Opens the face that best matches the family (a free sans face when nothing matches); the result is
    // null only when no font at all can be loaded.
    static std::unique_ptr<SystemFont> open(const std::u16string& family, int32_t cellHeight);
    ~SystemFont();
    SystemFont(const SystemFont&) = delete;
    SystemFont& operator=(const SystemFont&) = delete;

    // Sum of the hinted advances of the string, and the cell height.
    Extent textExtent(const std::u16string& text) const;
    AbcWidths abcWidths(char32_t character) const;
    // Draws the string with the pen at (left, ascent) into width x height pixels (0x00RRGGBB, black background).
    std::vector<uint32_t> renderLine(const std::u16string& text, int32_t width, int32_t height, int32_t left) const;

    int32_t ascent() const { return ascentPx; }
    int32_t cellHeight() const { return cellHeightPx; }
    const std::string& fileName() const { return file; }

private:
    struct Library;
    SystemFont() = default;
    static std::shared_ptr<Library> sharedLibrary();
    bool load(const std::string& path, int32_t height);
    // Loads the glyph of one character (rendered when asked); false when the face cannot load it.
    bool loadGlyph(char32_t character, bool render) const;

    std::shared_ptr<Library> library;
    void* face = nullptr;  // FT_Face, kept opaque so that users need no FreeType headers
    std::string file;
    int32_t ascentPx = 0;
    int32_t cellHeightPx = 0;
};

// The code points of a UTF-16 string, surrogate pairs joined (a lone surrogate stays as it is).
std::u32string codePointsOf(const std::u16string& text);
