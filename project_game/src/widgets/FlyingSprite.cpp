/*
 * Flies a textured sprite along a straight line whose end is fixed at construction. Each tick
 * turns the time lived into a progress p, which picks both the frame and the position, until p
 * passes 1 and the sprite marks itself for deletion. The static helpers keep no state, so other
 * code can run the same flight on its own records.
 */
#include "widgets/FlyingSprite.h"

#include <cmath>

#include "base/EffectSupport.h"
#include "media/Texture.h"
#include "core/MathConstants.h"

VYR_REGISTER_ABSTRACT(FlyingSprite, Renderable);

FlyingSprite::FlyingSprite(float x, float y, float z, float distance, float direction, float scale, uint32_t colour,
                           Texture* texture, double rate)
    : FlyingSprite(x, y, z, distance, direction, scale, colour, texture, rate, randomTurn())
{
}

// The end is computed from the member start, so start must stay declared before end in the class.
FlyingSprite::FlyingSprite(float x, float y, float z, float distance, float direction, float scale, uint32_t colour,
                           Texture* texture, double rate, float turn)
    : texture(texture), start(x, y, z), end(flightEnd(start, distance, direction)), rate(rate)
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
    // With rate 2 the flight ends after 0.5 seconds; leaving here keeps p within the range pose
    // needs.
    if (p > 1) {
        bPendingDelete = true;
        return;
    }
    pose(p);
    position = flightPosition(start, end, p);
    onXformChanged();
}

void FlyingSprite::pose(float p)
{
    if (Skin* frame = frameNearest(*texture, p)) {
        pSkin = frame;
    }
}

float FlyingSprite::randomTurn() { return randomFraction() * kTwoPi; }

V3 FlyingSprite::flightEnd(const V3& from, float distance, float direction)
{
    return from + V3(std::cos(direction), std::sin(direction), 0) * distance;
}

// Rounds to the nearest index: with 5 frames, p = 0.3 gives 1.2 and frame 1, p = 0.4 gives 1.6 and
// frame 2.
Skin* FlyingSprite::frameNearest(const Texture& texture, float p)
{
    const int32_t last = static_cast<int32_t>(texture.skins.size()) - 1;
    if (last < 0) {
        return nullptr;
    }
    return texture.skins[static_cast<size_t>(std::lround(p * static_cast<float>(last)))];
}

V3 FlyingSprite::flightPosition(const V3& from, const V3& to, float p)
{
    return V3::interpolate(from, to, p, InterpolationCurve::QuadOut);
}
