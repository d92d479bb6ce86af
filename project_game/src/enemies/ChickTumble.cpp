/*
 * Lets Chick::tick place the chick first, then replaces the heading it set with a steadily growing
 * angle.
 */
#include "enemies/ChickTumble.h"

#include "base/EffectSupport.h"

VYR_REGISTER(ChickTumble, Chick);

ChickTumble::ChickTumble()
{
    animationRate = 6.0f;
    spinAngle = randomFraction() * 6.2831855f;
}

void ChickTumble::tick(double time, double dt)
{
    Chick::tick(time, dt);
    spinAngle += static_cast<float>(dt);
    rotation.z = spinAngle;
    onXformChanged();
}
