/*
 * Moves a bent strip around its owner's ship and removes it after a crash. construct and setAngle
 * only invoke a call, and the matching local_ methods change the state. Each tick advances the
 * orbit angle from dt, then leaves the angle sync and the collision check to the server.
 * netPostReplicate restores what netReplicate does not carry itself: the bend and the listing of
 * the circles.
 */
#include "effects/SpinShield.h"

#include <cmath>

#include "core/InterpolatedValue.h"
#include "core/Packet.h"
#include "effects/EffectSupport.h"
#include "effects/SpinShieldCalls.h"
#include "effects/SpriteQuad.h"
#include "net/NetRole.h"
#include "net/ServerOnlyScope.h"
#include "session/GameController.h"
#include "session/PlayerInfo.h"

VYR_REGISTER(SpinShield, Addon);

SpinShield::SpinShield()
{
    auto* quad = new SpriteQuad;
    quad->segments = 8;
    quad->copyTextureFrom(*static_cast<const Quad*>(findFrame(u"energyPull2:0")));
    quad->allocateStrip();
    setSkin(quad);
    bOwnsSkin = true;
}

SpriteQuad* SpinShield::strip() const { return static_cast<SpriteQuad*>(pSkin); }

void SpinShield::construct(PlayerInfo* owner, float radius, float speed, float offset)
{
    RPCSpinShieldConstruct(this, owner, radius, speed, offset).invoke();
}

void SpinShield::local_construct(PlayerInfo* owner, float radius, float speed, float offset)
{
    setPlayerOwner(owner);
    angularSpeed = speed;
    angleOffset = offset;
    orbitRadius = radius;
    bendToOrbit();
    // Has to follow bendToOrbit, because rectToSkin maps the rectangle's centre through the
    // current bend, which puts the circle on the curved strip.
    addCollisionCircle(strip()->rectToSkin(V3(0, 0, 0)), kCircleRadius);
    ServerOnlyScope scope;
    if (!scope.skip) {
        bSkipVisibility = true;
    }
}

void SpinShield::bendToOrbit()
{
    if (orbitRadius > 0) {
        // Length over radius is the arc's angle: a strip 128 long on an orbit of 64 bends by 2
        // radians. A radius of 0 leaves the strip as it is and avoids the division.
        strip()->setBend(strip()->width / orbitRadius);
    }
    strip()->setAnchor(4);
}

void SpinShield::setAngle(float angle) { RPCSpinShieldSetAngle(this, angle).invoke(); }

void SpinShield::local_setAngle(float angle) { orbitAngle = angle; }

void SpinShield::tick(double, double dt)
{
    orbitAngle = InterpolatedValue::wrapAngle(orbitAngle + static_cast<float>(angularSpeed * dt));
    const float a = angleOffset + orbitAngle;
    // The quarter turn lays the strip's x axis along the orbit's tangent and points its +y side,
    // where a positive bend has its centre, at the ship.
    rotation.z = a + InterpolatedValue::kPi / 2;
    if (auto* ship = playerOwner.get() ? dynamic_cast<GameObject*>(getPlayerOwner()->ship.get()) : nullptr) {
        position = ship->position + V3::fromAngle(a) * orbitRadius;
    }
    onXformChanged();
    ServerOnlyScope scope;
    if (!scope.skip) {
        if (THEROLE && THEROLE->bNetworkFrame && THEROLE->networkFrame % kSyncFrames == 0) {
            setAngle(orbitAngle);
        }
        checkCrashCollisions();
    }
}

void SpinShield::local_onCrash(CollisionCircle*, CollisionCircle*)
{
    ServerOnlyScope scope;
    if (!scope.skip) {
        bPendingDelete = true;
    }
}

void SpinShield::netReplicate(Packet& packet)
{
    Addon::netReplicate(packet);
    packet.doFloat16(angularSpeed);
    packet.doFloat16(orbitAngle);
    packet.doFloat16(angleOffset);
    packet.doFloat16(orbitRadius);
}

void SpinShield::netPostReplicate()
{
    if (GameController* controller = GC) {
        listCollisionCircles(controller->playerCircles);
    }
    // Needs orbitRadius, so it can only run once the fields have been read.
    bendToOrbit();
}
