/*
 * Lays a text out as wrapped lines and turns them into child objects that then run on their own
 * clocks. setText clears the old children, finds the block's top and passes each line to
 * layOutLine, which fixes the left edge and makes either one label per run or, through addLetters,
 * one letter per glyph picture. Letters get their start point and timing only after the whole line
 * has been added. From then on the banner just watches for its child list to run empty.
 */
#include "effects/MessageBanner.h"

#include <cmath>

#include "core/Vyr.h"
#include "effects/MessageLetter.h"
#include "media/FontQuad.h"
#include "media/Language.h"
#include "media/Quad.h"
#include "media/TextLine.h"
#include "media/TextLineSpan.h"
#include "media/VyrGraphics.h"
#include "widgets/TextBox.h"
#include "widgets/TextLabel.h"

VYR_REGISTER_ABSTRACT(MessageBanner, VyrBase);

namespace {

// The colour of a run: colour code 1 (the drawing object's colour) shows white.
uint32_t runColour(uint32_t colour)
{
    return colour == 1 ? 0xFFFFFFFF : colour;
}

} // namespace

MessageBanner::MessageBanner(FontQuad* _font, float _x, float _y, float _z, bool _animated, int32_t _flags)
    : wrapWidth(vyr->pVyrGraphics->virtualWidth)
    , font(_font)
    , x(_x)
    , y(_y)
    , z(_z)
    , animated(_animated)
    , flags(_flags)
{
}

void MessageBanner::setText(const std::u16string& text, double duration)
{
    // An empty text only clears the banner and leaves blockTop as it was.
    deleteChildren();
    if (text.empty()) {
        return;
    }
    const TextBox box(font, static_cast<float>(wrapWidth), 1.25f * static_cast<float>(font->fontHeight), text);
    // y grows upwards, so the block's top lies above the anchor: with y 100 and a height of 81,
    // centring gives 140 and bottom alignment 181.
    float top = y;
    if ((flags & kCentreBlock) != 0) {
        top += std::trunc(box.height / 2);
    }
    if ((flags & kBottomBlock) != 0) {
        top += box.height;
    }
    blockTop = top;
    const bool letters = animated && !(vyr->pLanguage != nullptr && vyr->pLanguage->bRightToLeft);
    for (BasicLink* line = box.firstChild; line != nullptr; line = line->next) {
        layOutLine(*static_cast<TextLine*>(line), top, letters, duration);
        top -= box.lineSpacing;
    }
}

void MessageBanner::layOutLine(const TextLine& line, float top, bool letters, double duration)
{
    const float lineWidth = line.width;
    float left = x;
    if ((flags & kEndLines) != 0) {
        left = x - lineWidth;
    } else if ((flags & kCentreLines) != 0) {
        left = x - std::trunc(lineWidth / 2);
    }
    const float centre = left + std::trunc(lineWidth / 2);
    // Remembers the last child before this line, so that the line's own letters can be found
    // afterwards; null means they start at firstChild.
    BasicLink* firstNew = lastChild;
    std::u16string words;
    for (BasicLink* s = line.firstChild; s != nullptr; s = s->next) {
        const auto& span = *static_cast<const TextLineSpan*>(s);
        if (letters) {
            left = addLetters(span.text, left, top, runColour(span.color));
            words += span.text;
            continue;
        }
        auto* label = new TextLabel(left, top, z, span.text, font, runColour(span.color));
        label->lifetime = duration;
        label->alignment = 3;
        label->shadowed = false;
        label->fadeIn = 1.0;
        label->fadeOut = 1.0;
        addChild(label);
        left += span.width;
    }
    if (!letters) {
        return;
    }
    BasicLink* leftmost = firstNew != nullptr ? firstNew->next : firstChild;
    if (leftmost != nullptr) {
        auto* first = static_cast<MessageLetter*>(leftmost);
        first->lineText = words;
        first->lineWidth = lineWidth;
        first->lineHeight = static_cast<float>(font->fontBaselineRaw) * font->scale.y;
    }
    // Letters in the middle of the line come first and leave last.
    for (BasicLink* l = leftmost; l != nullptr; l = l->next) {
        auto* letter = static_cast<MessageLetter*>(l);
        letter->startX = centre;
        // With a centre of 300 and a width of 200, a letter at 400 has slot 1 and waits 0.25; for
        // a duration of 3 it gets 2.5 and goes at 2.75, while a letter at 300 stays until 3.
        const float slot = lineWidth != 0 ? (letter->targetX - centre) / (lineWidth / 2) : 0.0f;
        letter->delay = std::fabs(slot) * MessageLetter::kFlight;
        letter->duration = duration - 2 * letter->delay;
    }
}

float MessageBanner::addLetters(std::u16string_view text, float left, float top, uint32_t colour)
{
    for (char16_t unit : text) {
        const FontSymbol* symbol = font->getSymbol(unit);
        auto addLetter = [&](Quad* glyph, float at, float up) {
            auto* letter = new MessageLetter(glyph, at + std::trunc(glyph->width / 2), top + up, z);
            letter->color = colour;
            addChild(letter);
        };
        // Base and accent pictures become separate letters, and the accent does not move the next
        // position. A symbol without a base picture still advances by the font's default.
        if (symbol->pBaseQuad != nullptr) {
            addLetter(symbol->pBaseQuad, left, 0);
        }
        if (symbol->pAccentQuad != nullptr) {
            addLetter(symbol->pAccentQuad, left + static_cast<float>(symbol->accentX),
                      static_cast<float>(symbol->accentY));
        }
        // The letter's own width, not cut to whole pixels: the doubled pictures' letters may be half a pixel wider.
        const float width =
            symbol->pBaseQuad != nullptr ? symbol->pBaseQuad->width : static_cast<float>(font->defaultAdvance);
        left += width + static_cast<float>(symbol->spacing);
    }
    return left;
}

void MessageBanner::tick(double time, double dt)
{
    VyrBase::tick(time, dt);
    // With the flag set, a banner that has no text yet, or was given an empty one, goes on its
    // next tick.
    if (removeWhenEmpty && firstChild == nullptr) {
        bPendingDelete = true;
    }
}
