/*
 * Does the arithmetic of text drawing: it turns alignment flags into a pixel offset, readies
 * temporary frames, draws a cached text slot by slot and reads colour fields. The frame functions
 * write the fields directly and call onXformChanged after that.
 */
#include "media/TextLayout.h"

#include "media/FontCacheEntry.h"
#include "media/Quad.h"
#include "media/Renderable.h"

V3 alignmentOffset(int32_t flags, int32_t width, const FontLines& lines)
{
    int32_t x = 0;
    int32_t y = 0;
    if ((flags & TEXT_RIGHT) != 0) {
        x = -width;
    }
    if ((flags & TEXT_CENTER_X) != 0) {
        // Integer halving drops the fraction: a width of 101 moves the text left by 50.
        x -= width / 2;
    }
    if ((flags & TEXT_MIDDLE) != 0) {
        y = lines.height / 2;
    }
    if ((flags & TEXT_BOTTOM) != 0) {
        y += lines.height;
    }
    if ((flags & TEXT_CAPITALS_MIDDLE) != 0) {
        y += (lines.uppercaseLine + lines.baseline) / 2;
    }
    if ((flags & TEXT_BASELINE) != 0) {
        y += lines.baseline;
    }
    return {static_cast<float>(x), static_cast<float>(y), 0};
}

void placeTextFrame(Renderable& frame, const V3& position, UColor color)
{
    frame.position = position;
    frame.color = color;
    frame.onXformChanged();
}

void setupTextFrame(Renderable& frame, const Renderable& target, const V3& offset, const V3& scale)
{
    frame.color = target.color;
    frame.position = offset;
    frame.bSkipVisibility = true;
    frame.scale = scale;
    // This is a copy, so the target's xform must be up to date before the call.
    frame.parentMatrix = target.xform;
    frame.onXformChanged();
}

void renderCacheChain(FontCacheEntry* entry, Renderable& frame, V3 offset, float scaleX)
{
    for (; entry != nullptr; entry = entry->pNext) {
        // Draws at the frame's present position, so the caller places the frame at the offset
        // first. From x = 10 with scaleX 0.5, a slot 20 wide puts the next one at 20.
        entry->render(&frame);
        offset.x += entry->pQuad->width * scaleX;
        frame.position = offset;
        frame.onXformChanged();
    }
}

bool readColorField(std::u16string_view field, uint32_t& value)
{
    if (field.size() < kColorFieldLength || field[0] != u'{') {
        return false;
    }
    value = 0;
    size_t digits = 0;
    for (size_t i = 1; i < field.size() && digits < kColorFieldLength; ++i, ++digits) {
        const char16_t c = field[i];
        uint32_t digit = 0;
        if (c >= u'0' && c <= u'9') {
            digit = c - u'0';
        } else if (c >= u'a' && c <= u'f') {
            digit = c - u'a' + 10;
        } else if (c >= u'A' && c <= u'F') {
            digit = c - u'A' + 10;
        } else {
            break;
        }
        // At most eight digits are taken, so no bits are shifted out. In "{ff8000}" the closing
        // brace ends the scan with 0xff8000.
        value = value << 4 | digit;
    }
    return digits > 0;
}
