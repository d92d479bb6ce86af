/*
 * Stretches one sprite between a head and a tail that run the same accelerating course, the tail a
 * quarter second late. Position and scale are worked out afresh from timeInState on each tick, so
 * no error builds up.
 */
#include "effects/EnergyPullStreak.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "media/Skin.h"

VYR_REGISTER_ABSTRACT(EnergyPullStreak, Renderable);

EnergyPullStreak::EnergyPullStreak(Skin* streakSkin, Skin* headSkin, UColor colourA, UColor colourB, float centreX,
                                   float centreY, float centreZ, float _distance, float _angle)
    : centre(centreX, centreY, centreZ)
    , angle(_angle)
    , distance(_distance)
{
    bSkipVisibility = true;
    head.bSkipVisibility = true;
    setSkin(streakSkin);
    head.setSkin(headSkin);
    color = colourA;
    head.color = colourB;
    rotation.z = angle + std::numbers::pi_v<float>;
    head.setPosition(streakSkin->origin);
}

void EnergyPullStreak::tick(double time, double dt)
{
    const auto a = static_cast<float>(4 * timeInState);
    const float e = std::clamp(a, 0.0f, 1.0f);
    const float f = std::clamp(a - 1, 0.0f, 1.0f);
    // At 0.125 s the head is at 75% of the distance and the tail still at the start; at 0.375 s
    // the head has landed and the tail is at 75%.
    const float headDistance = distance * (1 - e * e);
    const float tailDistance = distance * (1 - f * f);
    position = centre + V3(std::cos(angle), std::sin(angle), 0) * headDistance;
    scale.x = (tailDistance - headDistance) / pSkin->width;
    scale.y = scale.x / 2;
    onXformChanged();
    // Comes after onXformChanged so that the head gets the matrix of this tick's position and
    // stretch.
    head.setParentMatrix(xform);
    if (tailDistance <= 0) {
        bPendingDelete = true;
    }
    Renderable::tick(time, dt);
}

void EnergyPullStreak::render()
{
    Renderable::render();
    head.render();
}
