#pragma once
#include "enemies/BulletLaunchChick.h"

// A chicken thrown as a projectile: the chick's flight with the chicken's look, cry and feathers, which come off
// less often.
class BulletLaunchChicken : public BulletLaunchChick {
    VYR_CLASS(BulletLaunchChicken)
public:
    BulletLaunchChicken() { setBird(u"chickenLaunch:0", u"chickenDies", 10, 3); }

    void tick(double time, double dt) override;
};
