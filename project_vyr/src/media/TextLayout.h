#pragma once
#include <cstdint>
#include <string>

#include "core/Color.h"
#include "core/V3.h"

class FontCacheEntry;
class Renderable;

// A text's size in raw pixels of its font (width, then the line height).
struct RawTextSize {
    int32_t width = 0;
    int32_t height = 0;
};

// A text's size in virtual units.
struct TextSize {
    float width = 0;
    float height = 0;
};

// The lines of a font that the alignment flags refer to, in raw pixels.
struct FontLines {
    int32_t height = 0;
    int32_t uppercaseLine = 0;
    int32_t baseline = 0;
};

// Alignment flags of the text drawing calls.
inline constexpr int32_t TEXT_CENTER_X = 0x4;
inline constexpr int32_t TEXT_RIGHT = 0x8;
inline constexpr int32_t TEXT_MIDDLE = 0x10;
inline constexpr int32_t TEXT_BOTTOM = 0x20;
inline constexpr int32_t TEXT_CAPITALS_MIDDLE = 0x40;
inline constexpr int32_t TEXT_BASELINE = 0x80;
inline constexpr int32_t TEXT_NO_CACHE = 0x100;
inline constexpr int32_t TEXT_FALLBACK_FONT = 0x200;

// The offset in raw pixels of a text of that raw width drawn with the flags; integer halvings.
V3 alignmentOffset(int32_t flags, int32_t width, const FontLines& lines);
// Readies a temporary object that stands for a drawing position and colour.
void placeTextFrame(Renderable& frame, const V3& position, UColor color);
// Readies the temporary object that draws a text in the target's frame: its colour, the offset as position,
// the font's scale and the target's transform as parent.
void setupTextFrame(Renderable& frame, const Renderable& target, const V3& offset, const V3& scale);
// Draws a cached text slot by slot, moving the frame right by each slot's width; `offset` is the text's start.
void renderCacheChain(FontCacheEntry* entry, Renderable& frame, V3 offset, float scaleX);

// The colour-marker character and the length of the field after it.
inline constexpr char16_t kColorMarker = u'\u001E';
inline constexpr size_t kColorFieldLength = 8;

// Cuts a text at its colour markers: calls `segment` for the text before each marker and for the rest, and
// `field` for the field of each marker (which may be shorter than its length at the end of the text).
template <class Segment, class Field>
void forEachMarkedSegment(std::u16string_view text, Segment segment, Field field)
{
    while (!text.empty()) {
        const size_t marker = text.find(kColorMarker);
        segment(text.substr(0, marker));
        if (marker == std::u16string_view::npos) {
            return;
        }
        text.remove_prefix(marker + 1);
        const size_t length = std::min(text.size(), kColorFieldLength);
        field(text.substr(0, length));
        text.remove_prefix(length);
    }
}

// Reads a marker's field as "{%08x}" would: '{' then at least one hexadecimal digit. False when it does not,
// and for a field cut short by the end of the text.
bool readColorField(std::u16string_view field, uint32_t& value);
