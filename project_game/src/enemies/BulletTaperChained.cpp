/*
 * Adds a sweeping heading to the cone beam. The launch starts the plain beam at the first angle
 * and then the sweep, with the same life rate for both. Each tick turns the heading before the
 * base tick runs, so the hit test and the strip use the new heading and not the last one.
 */
#include "enemies/BulletTaperChained.h"

#include "enemies/BulletTaperChainedCalls.h"

VYR_REGISTER_ABSTRACT(BulletTaperChained, BulletTaper);

void BulletTaperChained::launchChained(GameObject* anchorObject, const V3& at, float startAngle, float endAngle,
                                       float spread, double lifeRate, double lifeFade)
{
    RPCBulletTaperChainedLaunchChained(this, anchorObject, at, startAngle, endAngle, spread, lifeRate, lifeFade)
        .invoke();
}

void BulletTaperChained::local_launchChained(GameObject* anchorObject, const V3& at, float startAngle, float endAngle,
                                             float spread, double lifeRate, double lifeFade)
{
    local_launch(anchorObject, at, startAngle, spread, lifeRate, lifeFade);
    startSweep(sweep, startAngle, endAngle, lifeRate);
}

void BulletTaperChained::tick(double time, double dt)
{
    followSweep(sweep, time, dt);
    BulletTaper::tick(time, dt);
}

void BulletTaperChained::netReplicate(Packet& packet)
{
    BulletTaper::netReplicate(packet);
    sweep.netReplicate(packet);
}
