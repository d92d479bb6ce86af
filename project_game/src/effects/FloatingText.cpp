/*
 * Builds on TextLabel, which gets the lifetime and fade settings, and adds a constant drift after
 * the label's own tick. The factory converts screen pixels to world units for rising numbers.
 */
#include "effects/FloatingText.h"

#include "appdata/Global.h"

VYR_REGISTER_ABSTRACT(FloatingText, Renderable);

namespace {

// Centred, on the renderer's raised baseline.
constexpr int32_t kCentredRaised = 0x84;
constexpr double kFadeOut = 0.25;
constexpr float kRisePixelsPerSecond = 64;
constexpr double kRisingNumberLifetime = 0.75;

}  // namespace

FloatingText::FloatingText(FontQuad* font, float x, float y, float z, const std::u16string& text, UColor colour,
                           float vx, float vy, float vz, double duration)
    : TextLabel(x, y, z, text, font, colour)
    , velocity(vx, vy, vz)
{
    lifetime = duration;
    fadeOut = kFadeOut;
    alignment = kCentredRaised;
    shadowed = false;
}

void FloatingText::tick(double time, double dt)
{
    TextLabel::tick(time, dt);
    setPosition(position + velocity * static_cast<float>(dt));
}

FloatingText* FloatingText::makeRisingNumber(const V3& at, const std::u16string& text, UColor colour,
                                             float unitsPerPixel)
{
    // Without the global object the number is still made, with a null font.
    FontQuad* font = global ? global->fontSmallOutline : nullptr;
    // At 0.5 units per pixel it rises 32 world units a second, about 24 units or 48 pixels in its
    // lifetime.
    auto* number = new FloatingText(font, at.x, at.y, at.z, text, colour, 0, kRisePixelsPerSecond * unitsPerPixel, 0,
                                    kRisingNumberLifetime);
    number->setScaleXY(unitsPerPixel);
    return number;
}
