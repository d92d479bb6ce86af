#include "effects/FloatingText.h"

VYR_REGISTER_ABSTRACT(FloatingText, Renderable);

namespace {

// Centred, on the renderer's raised baseline.
constexpr int32_t kCentredRaised = 0x84;
constexpr double kFadeOut = 0.25;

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
