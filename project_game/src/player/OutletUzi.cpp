/*
 * Fires scattered instant shots on the server and shows each as a streak on clients.
 * `server_onFire` turns the ship's heading by a random angle, resolves the ray, and sends both end
 * points, so clients need no random numbers of their own to match the direction.
 */
#include "player/OutletUzi.h"

#include <cmath>

#include "base/DamageKind.h"
#include "base/EffectSupport.h"
#include "base/GameSounds.h"
#include "base/SessionWorld.h"
#include "core/MathConstants.h"
#include "core/Packet.h"
#include "effects/ExplosionPartEmitter.h"
#include "effects/UziStreakVisual.h"
#include "net/ServerOnlyScope.h"
#include "player/OutletUziCalls.h"

VYR_REGISTER(OutletUzi, Outlet);

OutletUzi::OutletUzi()
{
    damageKind = DamageKind::KINETIC;
    damage = 80;
}

void OutletUzi::setup(PlayerInfo* owner, const V3& at, float angle, float width)
{
    RPCOutletUziSetup(this, owner, at, angle, width).invoke();
}

void OutletUzi::showShot(const V3& from, const V3& to) { RPCOutletUziShowShot(this, from, to).invoke(); }

void OutletUzi::local_setup(PlayerInfo* owner, const V3& at, float angle, float width)
{
    placeOnShip(owner, at, angle);
    spread = width;
}

void OutletUzi::server_onFire()
{
    if (!followShip()) {
        return;
    }
    const WorldRect& view = SessionWorld::current()->visibleRect;
    // Width plus height is never less than the diagonal, so a shot from inside the view reaches
    // past its edge: 800 by 600 gives 1400 against a diagonal of 1000.
    const float maxLength = (view.right - view.left) + (view.top - view.bottom);
    const float u = randomFraction();
    // Squaring `u` draws shots towards the centre line. With a spread of 0.4, u = 0.5 turns the
    // shot by 0.05 and u = 1 by the full 0.2 to either side.
    const float angle = heading + randomSign() * u * u * spread / 2;
    const V3 from = muzzle();
    checkServerRole(VYR_SITE);
    const RayHit hit = server_fireRay(from, angle, maxLength, 0);
    showShot(from, from + V3::fromAngle(angle) * (hit.circle ? hit.distance : maxLength));
}

void OutletUzi::local_showShot(const V3& from, const V3& to)
{
    SessionWorld* world = SessionWorld::current();
    if (!world) {
        return;
    }
    whereShown([&] {
        world->effectGroup->addChild(new UziStreakVisual(to.x, to.y, to.z, from.x, from.y, from.z));
        showHitEffect([&] {
            // The angle points from the end of the shot back to the muzzle, so the sparks are
            // aimed towards the shooter.
            return new ExplosionPartEmitter(findFrame(u"sparkB:0"), 1, to.x, to.y, to.z,
                                            std::atan2(from.y - to.y, from.x - to.x), kPi, 50, 100, 0.5f, 1.0f, 8.0);
        });
    });
}

void OutletUzi::netReplicate(Packet& packet)
{
    Outlet::netReplicate(packet);
    packet.doFloat16(spread);
}
