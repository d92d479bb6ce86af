/*
 * Moves the knife on every peer and lets the server alone decide hits and removal. Each tick
 * advances the knife first and then tests the blade, so a hit is judged at the new place. The
 * launch goes through a replicated call of this class's own that shares its argument layout with
 * the other straight bullets.
 */
#include "enemies/BulletRamboKnife.h"

#include <cmath>

#include "base/CollisionCircle.h"
#include "base/SessionWorld.h"
#include "core/ErrorManager.h"
#include "core/Packet.h"
#include "enemies/BulletStraightCalls.h"
#include "media/Skin.h"
#include "net/NetRole.h"
#include "net/ServerOnlyScope.h"

VYR_REGISTER(BulletRamboKnife, BulletStraight);
GAME_OWN_CALL(RPCBulletRamboKnifeLaunch, BulletRamboKnife, BulletStraightLaunch);
VYR_REGISTER_HASHED(RPCBulletRamboKnifeLaunch, RPC);

BulletRamboKnife::BulletRamboKnife() { setFrame(u"specialForcesLimbs:4"); }

void BulletRamboKnife::tick(double, double dt)
{
    advance(speed * static_cast<float>(dt));
    ServerOnlyScope scope;
    // The hit test dereferences the current world without asking, so the tick ends here when there
    // is none.
    if (scope.skip || !SessionWorld::current()) {
        return;
    }
    VYR_CHECK(THEROLE->isServer());
    server_hitAlongBlade();
    server_removeWhenOutOfView();
}

void BulletRamboKnife::server_hitAlongBlade()
{
    const float blade = pSkin ? pSkin->width : 0.0f;
    // The local origin is the middle of the blade: a width of 80 puts the rear at -40, and the
    // beam runs 80 forward from there. Without a skin the length is 0.
    const V3 rear = local2world(V3(-blade / 2, 0, 0));
    for (BasicLink* entry = SessionWorld::current()->playerCircles.firstChild; entry; entry = entry->next) {
        CollisionCircle* circle = hittable(entry);
        if (circle && circle->hitsBeam(rear, heading, blade, 0, false)) {
            onCollide(circle);
            // Stopping here keeps one knife from striking two circles in a tick, and entry is not
            // read again after onCollide.
            return;
        }
    }
}

void BulletRamboKnife::launch(const V3& at, float angle, float launchSpeed)
{
    RPCBulletRamboKnifeLaunch(this, at, angle, launchSpeed).invoke();
}
