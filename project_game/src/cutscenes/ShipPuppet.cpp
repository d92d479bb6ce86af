#include "cutscenes/ShipPuppet.h"

#include <cmath>

#include "appdata/Global.h"
#include "base/PlayerPaint.h"

namespace {
// How much narrower the ship looks when seen side on.
constexpr float kSideNarrowing = 0.15f;
}  // namespace

ShipPuppet::ShipPuppet()
{
    setPaint(PlayerPaint::ofProfile(global->profileManager.getCurrentProfile()));
    exhaustPower.setValue(1);
}

void ShipPuppet::tick(double time, double dt)
{
    advance(time, dt);
    exhaustPower.tick(time, dt);
    const float a = angle.value;
    const float s = scaleValue.value;
    position = place.value;
    rotation = V3(0, 0, a);
    scale = V3((1 - kSideNarrowing * std::fabs(std::sin(a))) * s, s, 1);
    onXformChanged();
    setBank(0, BANK_FACING);
    setExhaustMode(exhaustPower.value);
    if (auto* bubble = dynamic_cast<Renderable*>(bubbleLink.get())) {
        bubble->setPosition(V3(std::trunc(position.x) + bubbleOffset.x, std::trunc(position.y) + bubbleOffset.y,
                               position.z + bubbleOffset.z));
    }
    SpaceshipVisual::tick(time, dt);
}
