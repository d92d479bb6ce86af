/*
 * Gives straight bullets an ownerless start and a speed, which travels after the base bullet's
 * state on replication.
 */
#include "enemies/BulletStraight.h"

#include "core/Packet.h"

VYR_REGISTER_ABSTRACT(BulletStraight, Bullet);

void BulletStraight::local_launch(const V3& at, float angle, float launchSpeed)
{
    launchAlong(nullptr, at, angle);
    speed = launchSpeed;
}

void BulletStraight::netReplicate(Packet& packet)
{
    Bullet::netReplicate(packet);
    packet.doFloat16(speed);
}
