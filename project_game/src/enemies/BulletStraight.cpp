#include "enemies/BulletStraight.h"

#include "core/Packet.h"
#include "enemies/BulletStraightCalls.h"

VYR_REGISTER_ABSTRACT(BulletStraight, Bullet);

void BulletStraight::launch(const V3& at, float angle, float launchSpeed)
{
    RPCBulletStraightLaunch(this, at, angle, launchSpeed).invoke();
}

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
