/*
 * Fires the laser's instant ray on the server and has clients draw it. `server_onFire` aligns the
 * outlet with the ship, resolves the ray and passes the result to `showBeam`, whose call ends in
 * `local_showBeam`.
 */
#include "player/OutletLaser.h"

#include "base/DamageKind.h"
#include "base/GameSounds.h"
#include "base/SessionWorld.h"
#include "core/MathConstants.h"
#include "effects/LaserBeamVisual.h"
#include "net/ServerOnlyScope.h"
#include "player/OutletLaserCalls.h"

VYR_REGISTER(OutletLaser, Outlet);

OutletLaser::OutletLaser(int32_t power, int32_t frame, float half) : style(frame), halfWidth(half)
{
    damageKind = DamageKind::HEAT;
    damage = power;
}

void OutletLaser::setup(PlayerInfo* owner, const V3& at, float angle)
{
    RPCOutletLaserSetup(this, owner, at, angle).invoke();
}

void OutletLaser::showBeam(bool hit, float length, float angle)
{
    RPCOutletLaserShowBeam(this, hit, length, angle).invoke();
}

void OutletLaser::local_setup(PlayerInfo* owner, const V3& at, float angle) { placeOnShip(owner, at, angle); }

void OutletLaser::server_onFire()
{
    if (!followShip()) {
        return;
    }
    const WorldRect& view = SessionWorld::current()->visibleRect;
    // The reach is the view's height whichever way the outlet points.
    const float maxLength = view.top - view.bottom;
    checkServerRole(VYR_SITE);
    const RayHit hit = server_fireRay(muzzle(), heading, maxLength, halfWidth);
    if (hit.circle) {
        showBeam(true, hit.distance, hit.angle);
    } else {
        // A miss has no circle to take an angle from, so the reversed heading is sent, pointing
        // back along the ray.
        showBeam(false, maxLength, heading + kPi);
    }
}

void OutletLaser::local_showBeam(bool, float length, float)
{
    SessionWorld* world = SessionWorld::current();
    // Refreshes the heading before drawing: the ray starts at the local ship's muzzle and uses its
    // heading, and just the length comes from the call.
    if (!world || !followShip()) {
        return;
    }
    whereShown([&] {
        const V3 from = muzzle();
        world->effectGroup->addChild(new LaserBeamVisual(from.x, from.y, from.z, length, heading, style));
    });
}
