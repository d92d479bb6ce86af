/*
 * Each tick moves the piece by its velocity, then takes the scale and the turning from the
 * subclass, which decides through a scale of 0 when the piece is used up.
 */
#include "effects/BallisticPiece.h"

#include <cmath>

namespace {
constexpr float kGravity = 256;
}

BallisticPiece::BallisticPiece(Skin* skin, float x, float y, float z, float angle, float speed, float scale,
                               double rate, double advance)
    : velocity(speed * std::cos(angle), speed * std::sin(angle), 0), baseScale(scale), rate(rate)
{
    pSkin = skin;
    // The head start is a straight line without gravity: speed 100 and advance 0.5 put the piece
    // 50 units along its angle.
    position = V3(x, y, z) + velocity * static_cast<float>(advance);
    this->scale = V3(scale, scale, 1);
}

void BallisticPiece::tick(double time, double dt)
{
    VyrBase::tick(time, dt);
    const float f = static_cast<float>(dt * rate);
    velocity.y -= kGravity * f;
    position += velocity * f;
    const float s = currentScale();
    turn(time, dt);
    scale = V3(s, s, 1);
    onXformChanged();
    if (!bVisible || s == 0) {
        bPendingDelete = true;
    }
}
