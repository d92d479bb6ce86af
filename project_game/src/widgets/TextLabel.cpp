/*
 * Runs a text through its delay, fades and lifetime in tick, and draws it only between the end of
 * the delay and the end of the lifetime. Fading rewrites the alpha byte of the object's colour,
 * which render also uses to derive the shadow.
 */
#include "widgets/TextLabel.h"

#include <algorithm>

#include "media/FontQuad.h"

TextLabel::TextLabel(float x, float y, float z, const std::u16string& text_, FontQuad* font_, UColor colour)
    : font(font_), text(text_)
{
    color = colour;
    setPosition(V3(x, y, z));
}

void TextLabel::tick(double, double dt)
{
    if (delay > 0) {
        // Time left over when the delay runs out is dropped; age starts counting on the next tick.
        delay -= dt;
        return;
    }
    if (age < lifetime) {
        age = std::min(age + dt, lifetime);
    }
    if (fadeIn > 0 || fadeOut > 0) {
        updateAlpha();
    }
    if (age >= lifetime && removeWhenDone) {
        bPendingDelete = true;
    }
}

void TextLabel::updateAlpha()
{
    double alpha = 255;
    // The fade-in wins where the two fades overlap. An age of 0.5 in a fade of 2 gives 63.
    if (age < fadeIn) {
        alpha = 255 * age / fadeIn;
    } else if (lifetime - age < fadeOut) {
        alpha = 255 * (lifetime - age) / fadeOut;
    }
    color = (color & 0x00FFFFFFu) | static_cast<uint32_t>(static_cast<uint8_t>(alpha)) << 24;
}

void TextLabel::render()
{
    // A session run without the game's fonts (tools, tests) shows no text.
    if (bHidden || !font || delay > 0 || age >= lifetime) {
        return;
    }
    if (!shadowed) {
        font->renderText(this, alignment, text);
        return;
    }
    // The shadow is black at about a quarter of the text's alpha: 255 gives 64.
    const uint32_t shadowAlpha = (color >> 24) * 64 / 255;
    font->drawTextWithShadow(this, alignment, V3(0, -2, 0), shadowAlpha << 24, text);
}

void TextLabel::fitWidth(int32_t maximum, bool uniform)
{
    const float width = font->getTextSize(false, nullptr, alignment, text).width;
    if (width <= static_cast<float>(maximum)) {
        return;
    }
    const float k = static_cast<float>(maximum) / width;
    if (uniform) {
        setScaleXY(k);
    } else {
        setScale(V3(k, 1, 1));
    }
}
