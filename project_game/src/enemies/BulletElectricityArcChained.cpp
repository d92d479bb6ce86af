/*
 * Adds a turning heading to the electric arc. launchChained sends the replicated call,
 * local_launchChained starts the arc's life and then its sweep, and tick moves the heading on.
 */
#include "enemies/BulletElectricityArcChained.h"

#include "enemies/BulletElectricityArcChainedCalls.h"

VYR_REGISTER_ABSTRACT(BulletElectricityArcChained, BulletElectricityArc);

void BulletElectricityArcChained::launchChained(GameObject* anchorObject, const V3& at, float startAngle,
                                                float endAngle, double lifeRate, double lifeFade)
{
    RPCBulletElectricityArcChainedLaunchChained(this, anchorObject, at, startAngle, endAngle, lifeRate, lifeFade)
        .invoke();
}

void BulletElectricityArcChained::local_launchChained(GameObject* anchorObject, const V3& at, float startAngle,
                                                      float endAngle, double lifeRate, double lifeFade)
{
    local_launch(anchorObject, at, startAngle, lifeRate, lifeFade);
    // The sweep takes the same rate as the arc's life, so both run over the same span.
    startSweep(sweep, startAngle, endAngle, lifeRate);
}

void BulletElectricityArcChained::tick(double time, double dt)
{
    // The heading must move first, so that the arc's tick works with this tick's angle.
    followSweep(sweep, time, dt);
    BulletElectricityArc::tick(time, dt);
}

void BulletElectricityArcChained::netReplicate(Packet& packet)
{
    BulletElectricityArc::netReplicate(packet);
    sweep.netReplicate(packet);
}
