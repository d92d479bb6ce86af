#pragma once
#include "player/SatelliteWeapon.h"

// The flu-gun satellite: one glop at once when the button goes down, then one a second while it is held, with
// at least 0.35 s between presses; its pump works while it fires.
class SatelliteFluGun : public SatelliteWeapon {
    VYR_CLASS(SatelliteFluGun)
public:
    SatelliteFluGun();

    void tick(double time, double dt) override;
    void local_fire(const V3& at, float angle) override;
    void local_startFiring() override;
    void local_stopFiring() override;

    float pumpPhase = 0.25f;
};
