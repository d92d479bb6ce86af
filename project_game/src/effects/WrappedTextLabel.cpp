/*
 * Breaks a label's text into lines with a temporary TextBox, then makes a child label for each
 * span and places it by running x and y offsets. After construction the children carry the text,
 * timing and colour, and this label only supplies their transform and removes itself when they are
 * gone.
 */
#include "effects/WrappedTextLabel.h"

#include <cmath>

#include "widgets/TextBox.h"
#include "widgets/TextLabel.h"
#include "media/FontQuad.h"
#include "media/TextLine.h"
#include "media/TextLineSpan.h"

VYR_REGISTER_ABSTRACT(WrappedTextLabel, Renderable);

namespace {

enum Alignment : int32_t {
    CENTRE_X = 0x4,
    RIGHT = 0x8,
    CENTRE_Y = 0x10,
    BOTTOM = 0x20,
};
// A piece in the colour of the label that draws it.
constexpr UColor kObjectColour = 1;

float lineStart(int32_t alignment, float lineWidth)
{
    if (alignment & RIGHT) {
        return -std::trunc(lineWidth);
    }
    if (alignment & CENTRE_X) {
        return -std::trunc(lineWidth / 2);
    }
    return 0;
}

}  // namespace

WrappedTextLabel::WrappedTextLabel(const TextLabel& source, float width) : removeWhenEmpty(source.removeWhenDone)
{
    const TextBox box(source.font, width, -1, source.text);
    // y points up: for a block 40 high the first line starts at 20 with CENTRE_Y and at 40 with
    // BOTTOM, and each further line is lower by lineSpacing.
    float y = 0;
    if (source.alignment & CENTRE_Y) {
        y += std::trunc(box.height / 2);
    }
    if (source.alignment & BOTTOM) {
        y += std::trunc(box.height);
    }
    for (const BasicLink* l = box.firstChild; l; l = l->next) {
        const auto& line = *static_cast<const TextLine*>(l);
        float x = lineStart(source.alignment, line.width);
        for (const BasicLink* s = line.firstChild; s; s = s->next) {
            const auto& span = *static_cast<const TextLineSpan*>(s);
            auto* piece = new TextLabel(x, y, 0, span.text, source.font,
                                        span.color == kObjectColour ? source.color : span.color);
            // The source's alignment is already worked into x and y, so the piece must not apply
            // it again.
            piece->alignment = FontQuad::kTopLeft;
            piece->removeWhenDone = source.removeWhenDone;
            piece->shadowed = source.shadowed;
            piece->delay = source.delay;
            piece->lifetime = source.lifetime;
            piece->fadeIn = source.fadeIn;
            piece->fadeOut = source.fadeOut;
            addChild(piece);
            x += span.width;
        }
        y -= box.lineSpacing;
    }
    setPosition(source.position);
}

void WrappedTextLabel::tick(double time, double dt)
{
    Renderable::tick(time, dt);
    if (removeWhenEmpty && firstChild == nullptr) {
        bPendingDelete = true;
    }
}

void WrappedTextLabel::render()
{
    for (BasicLink* c = firstChild; c; c = c->next) {
        // The cast relies on each child being a TextLabel, so no other type may be added here.
        static_cast<TextLabel*>(c)->setParentMatrix(xform);
    }
    VyrBase::render();
}
