/*
 * Gives the heavy shots their shared launch, flight and blast. A derived shot picks its sheet, is
 * launched through local_launch, and calls fly from its tick; its hit body calls server_blast.
 * Movement and hit test run before the client animation, so clientTick sees the new position.
 */
#include "player/BulletBlast.h"

#include "base/EffectSupport.h"
#include "base/ObjectRegistration.h"
#include "base/RegistrationLabel.h"
#include "base/ReplicatedArguments.h"
#include "base/SessionWorld.h"
#include "core/Packet.h"
#include "effects/Shockwave.h"
#include "net/ClientOnlyScope.h"
#include "net/ServerOnlyScope.h"

VYR_REGISTER_ABSTRACT(BulletBlast, Bullet);

void BulletBlast::setSheet(const char16_t* name)
{
    sheet = findSheet(name);
    phase = randomFraction();
    setSkin(sheetFrameAt(sheet, 0));
}

void BulletBlast::local_launch(PlayerInfo* owner, const V3& at, float angle, float launchSpeed)
{
    launchAlong(owner, at, angle);
    speed = launchSpeed;
}

void BulletBlast::fly(double time, double dt, const CodeSite& tick)
{
    // The stored speed becomes this tick's distance, so the step follows the frame time.
    flyAndHit(&SessionScene::enemyCircles, speed * static_cast<float>(dt), kHitMargin, false, tick);
    ClientOnlyScope scope;
    if (!scope.skip) {
        clientTick(time, dt);
    }
}

void BulletBlast::server_blast(float radius, int32_t from, int32_t to, int32_t kind, double rate, const CodeSite& hit)
{
    ServerOnlyScope scope;
    auto* owner = static_cast<PlayerInfo*>(playerOwner.get());
    // Without an owner or a session world the shot ends with no shockwave.
    if (scope.skip || !owner || !SessionWorld::current()) {
        return;
    }
    const RegistrationLabel label(hit);
    addRegistered(SessionWorld::current()->effectGroup, new Shockwave,
                  [&](Shockwave& blast) { blast.create(owner, position, radius, from, to, kind, rate); });
}

void BulletBlast::netReplicate(Packet& packet)
{
    Bullet::netReplicate(packet);
    // Follows the base state in the packet; this order is part of the format.
    ReplicatedArguments::carryHalf(packet, speed);
}
