#include "widgets/FlyingSprite.h"

#include <cmath>

#include "base/EffectSupport.h"
#include "media/Texture.h"
#include "core/MathConstants.h"

VYR_REGISTER_ABSTRACT(FlyingSprite, Renderable);

namespace {
}

FlyingSprite::FlyingSprite(float x, float y, float z, float distance, float direction, float scale,
                           uint32_t colour, Texture* texture, double rate)
    : FlyingSprite(x, y, z, distance, direction, scale, colour, texture, rate,
                   randomFraction() * kTwoPi)
{
}

FlyingSprite::FlyingSprite(float x, float y, float z, float distance, float direction, float scale,
                           uint32_t colour, Texture* texture, double rate, float turn)
    : texture(texture),
      start(x, y, z),
      end(V3(x, y, z) + V3(std::cos(direction), std::sin(direction), 0) * distance),
      rate(rate)
{
    bSkipVisibility = true;
    color = colour;
    position = start;
    rotation.z = turn;
    this->scale = V3(scale, scale, 1);
    if (!texture->skins.empty()) {
        pSkin = texture->skins.front();
    }
    onXformChanged();
}

void FlyingSprite::tick(double time, double dt)
{
    VyrBase::tick(time, dt);
    const float p = static_cast<float>(rate * timeInState);
    if (p > 1) {
        bPendingDelete = true;
        return;
    }
    pose(p);
    position = V3::interpolate(start, end, p, InterpolationCurve::QuadOut);
    onXformChanged();
}

void FlyingSprite::pose(float p)
{
    const int32_t last = static_cast<int32_t>(texture->skins.size()) - 1;
    if (last < 0) {
        return;
    }
    Skin* frame = texture->skins[static_cast<size_t>(std::lround(p * static_cast<float>(last)))];
    if (frame != nullptr) {
        pSkin = frame;
    }
}
