/*
 * Thrusts a crystal out of a point and draws it back, working out its place from the state and the
 * time spent in it instead of adding up steps. The construct call stores the timings and schedules
 * CRYSTAL_EXTEND after the delay. The server ends the two sliding phases when their time has run
 * out, and local_onStateChange schedules the retraction after the hold and removes the crystal at
 * the end.
 */
#include "enemies/CrystalLaunched.h"

#include <algorithm>
#include <cmath>

#include "base/EffectSupport.h"
#include "base/GameObjectCalls.h"
#include "base/ReplicatedArguments.h"
#include "base/ReplicatedCall.h"
#include "core/Packet.h"
#include "enemies/CrystalLaunchedCalls.h"
#include "enemies/ScriptState.h"
#include "media/Skin.h"
#include "net/ServerOnlyScope.h"

VYR_REGISTER(CrystalLaunched, CrystalBase);
GAME_REGISTER_OWN_CALL(RPCCrystalLaunchedOnStateChange, CrystalLaunched, RPCGameObjectStateChange);

CrystalLaunched::CrystalLaunched()
{
    // Measured once on frame 0, so the length of the slide stays the same when later stages show
    // other frames.
    length = findFrame(u"crystal:0")->width;
    countsForStatistics = false;
    stagePoints = 1;
    points = 1;
}

void CrystalLaunched::construct(const V3& at, float newAngle, float newScale, uint32_t colour, double delay,
                                double extend, double hold, double retract)
{
    RPCCrystalLaunchedConstruct(this, at, newAngle, newScale, colour, delay, extend, hold, retract).invoke();
}

void CrystalLaunched::local_constructLaunched(const V3& at, float newAngle, float newScale, uint32_t colour,
                                              double delay, double extend, double hold, double retract)
{
    // Lays the hit circles and sets the health before the launch values are stored.
    CrystalBase::local_construct();
    emergePoint = at;
    // Angle and scale are just stored here; netPostReplicate puts them into the rotation and the
    // scale.
    angle = newAngle;
    crystalScale = newScale;
    crystalSprite.color = colour;
    extendTime = extend;
    holdTime = hold;
    retractTime = retract;
    local_gotoState(CRYSTAL_EXTEND, delay);
}

void CrystalLaunched::netReplicate(Packet& packet)
{
    // The launch values follow the state, so a peer that receives the crystal in mid-phase can
    // work out its place. Reader and writer share this order.
    EnemyDamageStage::netReplicate(packet);
    carryScriptState(packet, *this);
    ReplicatedArguments::carryPlanar(packet, emergePoint);
    wire::Raw::carry(packet, angle);
    wire::Raw::carry(packet, crystalScale);
    packet.doRaw32(crystalSprite.color);
    ReplicatedArguments::carryHalfDouble(packet, extendTime);
    ReplicatedArguments::carryHalfDouble(packet, holdTime);
    ReplicatedArguments::carryHalfDouble(packet, retractTime);
}

void CrystalLaunched::netPostReplicate()
{
    CrystalBase::netPostReplicate();
    setScaleXY(crystalScale);
    rotation.z = angle;
    onXformChanged();
}

float CrystalLaunched::phaseFraction(double seconds) const
{
    // For a phase of 2 seconds, 0.5 seconds in the state give 0.25; a time past the end stays at
    // 1.
    return seconds > 0 ? static_cast<float>(std::clamp(timeInState / seconds, 0.0, 1.0)) : 0.0f;
}

V3 CrystalLaunched::currentPlace() const
{
    // Fully in, the whole body lies one crystal length behind the emerge point.
    const V3 hidden = emergePoint - V3(std::cos(angle), std::sin(angle), 0) * (crystalScale * length);
    switch (state) {
    case CRYSTAL_EXTEND: {
        const float u = phaseFraction(extendTime);
        // Fast at first and slowing towards the end: at half the time the crystal has covered 0.75
        // of the way.
        return hidden + (emergePoint - hidden) * (1 - (1 - u) * (1 - u));
    }
    case CRYSTAL_OUT:
        return emergePoint;
    case CRYSTAL_RETRACT: {
        const float u = phaseFraction(retractTime);
        // Slow at first and speeding up: at half the time it has gone back 0.25 of the way.
        return emergePoint + (hidden - emergePoint) * (u * u);
    }
    // Waiting and gone crystals stay where they are.
    default:
        return position;
    }
}

void CrystalLaunched::tick(double time, double dt)
{
    // The place has to be set before CrystalBase::tick, which hands the transform to the sprite.
    position = currentPlace();
    onXformChanged();
    server_endPhase();
    CrystalBase::tick(time, dt);
}

void CrystalLaunched::server_endPhase()
{
    ServerOnlyScope scope;
    if (scope.skip) {
        return;
    }
    // The hold needs no test here, because entering CRYSTAL_OUT has already scheduled the
    // retraction.
    if (state == CRYSTAL_EXTEND && phaseFraction(extendTime) >= 1) {
        local_gotoState(CRYSTAL_OUT, 0);
    } else if (state == CRYSTAL_RETRACT && phaseFraction(retractTime) >= 1) {
        local_gotoState(CRYSTAL_GONE, 0);
    }
}

void CrystalLaunched::local_onStateChange()
{
    if (state == CRYSTAL_OUT) {
        // The second argument is the wait before the change, so the crystal stays out for
        // holdTime.
        local_gotoState(CRYSTAL_RETRACT, holdTime);
    } else if (state == CRYSTAL_GONE) {
        server_remove();
    }
}
