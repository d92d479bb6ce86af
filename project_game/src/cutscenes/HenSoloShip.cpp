/*
 * Joins a flame to an actor; the flame is a member and not a child, so this class ticks and draws
 * it itself.
 */
#include "cutscenes/HenSoloShip.h"

#include "base/EffectSupport.h"

namespace {
const V3 kTail(-14, 0, 0);
}  // namespace

HenSoloShip::HenSoloShip()
{
    setSkin(findFrame(u"henSolo:0"));
    exhaust.setColors(0xff800000, 0xffff4000);
    exhaust.setThrust(64, 1.0f);
}

void HenSoloShip::tick(double time, double dt)
{
    // The actor moves first, so the tail point comes from this tick's position.
    CutsceneActor::tick(time, dt);
    exhaust.position = local2world(kTail);
    exhaust.rotation.z = rotation.z;
    exhaust.onXformChanged();
    exhaust.tick(time, dt);
}

void HenSoloShip::render()
{
    exhaust.render();
    CutsceneActor::render();
}
