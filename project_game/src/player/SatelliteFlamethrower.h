#pragma once
#include <cstdint>

#include "player/SatelliteWeapon.h"

// The flamethrower satellite: after a short spin-up it throws about ten flame puffs a second, each swaying a
// little off the heading, with a roaring loop and flame tongues leaving its nozzle while it fires.
class SatelliteFlamethrower : public SatelliteWeapon {
    VYR_CLASS(SatelliteFlamethrower)
public:
    SatelliteFlamethrower();

    void tick(double time, double dt) override;
    void netReplicate(Packet& packet) override;
    void local_fire(const V3& at, float angle) override;
    void local_pressTrigger() override;
    void local_startFiring() override;
    void local_stopFiring() override;

    // The sway (radians) of the puff with that count.
    static float swayOf(int32_t shot);

    double frameTimer = 0;
    double frameTime = 0.025;
    double flameTimer = 0;
    double flameInterval = 0.025;
    int32_t frame = 0;
    int32_t shotCount = 0;

private:
    void clientTick(double dt);
    // Clients: a flame tongue from 20 units ahead of the satellite.
    void throwFlame();
};
