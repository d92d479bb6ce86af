#include "cutscenes/ShipPuppet.h"

#include <algorithm>
#include <cmath>

#include "appdata/Global.h"
#include "base/PlayerPaint.h"
#include "effects/SpeechBubble.h"
#include "media/Camera.h"
#include "widgets/NineSlicePanel.h"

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
    if (auto* bubble = dynamic_cast<SpeechBubble*>(bubbleLink.get())) {
        float bottom = std::trunc(position.y) + bubbleOffset.y;
        if (view) {
            // The bubble grows up from its bottom edge: near the top of the view it is lowered to stay whole.
            bottom = std::min(bottom, view->getVisibleRect(0).top - bubble->panel()->height * bubble->scale.y);
        }
        bubble->setPosition(V3(std::trunc(position.x) + bubbleOffset.x, bottom, position.z + bubbleOffset.z));
    }
    SpaceshipVisual::tick(time, dt);
}
