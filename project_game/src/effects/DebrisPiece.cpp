/*
 * Shows a falling piece through changing sheet frames: the constructor draws a random start frame,
 * angle and playing speed, turn advances the frame, and currentScale handles the optional
 * shrinking.
 */
#include "effects/DebrisPiece.h"

#include <algorithm>
#include <cmath>

#include "base/EffectSupport.h"
#include "core/MathConstants.h"

VYR_REGISTER_ABSTRACT(DebrisPiece, Renderable);

namespace {
}

DebrisPiece::DebrisPiece(Texture* sheet, float x, float y, float z, float angle, float speed, float scale,
                         bool shrink, double rate, double advance)
    : BallisticPiece(nullptr, x, y, z, angle, speed, scale, rate, advance), sheet(sheet), shrink(shrink)
{
    shrinkRate = rate * (1 + 0.5 * randomFraction());
    framePhase = randomFraction();
    const float sign = randomSign();
    frameSpeed = sign * (0.25f + 0.75f * randomFraction());
    rotation.z = randomFraction() * kTwoPi;
    pSkin = sheetFrameAt(sheet, framePhase);
    onXformChanged();
}

float DebrisPiece::currentScale()
{
    if (!shrink) {
        return baseScale;
    }
    // Full size until shrinkRate * timeInState reaches 1, then linear down to zero at 1.5; at 1.25
    // it gives 0.25 / 0.5, half the size.
    return baseScale * static_cast<float>(std::clamp((1.5 - shrinkRate * timeInState) / 0.5, 0.0, 1.0));
}

void DebrisPiece::turn(double, double dt)
{
    framePhase = wrapPhase(framePhase + frameSpeed * static_cast<float>(dt));
    pSkin = sheetFrameAt(sheet, framePhase);
}
