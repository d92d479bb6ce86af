#pragma once
#include <cstdint>

#include "core/InterpolatedValue.h"
#include "effects/LoopedSoundHolder.h"
#include "media/Renderable.h"
#include "player/SatelliteWeapon.h"

// The microgun satellite: after a spin-up of its barrels it fires fast bullets about ten times a second from a
// muzzle that steps across the barrels (-4, 0, +4, 0 units); the barrels spin up, fire and spin down with their
// own looped sounds, and a muzzle flash flickers at every shot.
class SatelliteMicrogun : public SatelliteWeapon {
    VYR_CLASS(SatelliteMicrogun)
public:
    enum SpinMode : int32_t { SPIN_STILL = 0, SPIN_UP, SPIN_FIRING, SPIN_DOWN };

    SatelliteMicrogun();

    void tick(double time, double dt) override;
    void render() override;
    void netReplicate(Packet& packet) override;
    void local_fire(const V3& at, float angle) override;
    void local_pressTrigger() override;
    void local_releaseTrigger() override;
    void local_startFiring() override;
    void local_stopFiring() override;

    // The muzzle's step across the barrels for the shot count: -1, 0, 1, 0.
    static int32_t sideStep(int32_t shot);

    LoopedSoundHolder spinLoop;
    Renderable muzzle;
    // Seconds per barrel frame.
    InterpolatedValue spin{InterpolationCurve::Linear, 1.0f, false};
    InterpolatedValue flash{InterpolationCurve::QuadIn, 10.0f, false};
    double barrelTimer = 0;
    double barrelFrameTime = 0.001;
    int32_t barrelFrame = 0;
    int32_t spinMode = SPIN_STILL;
    int32_t shotCount = 0;
    V3 muzzleOffset;

private:
    void clientTick(double time, double dt);
    void turnBarrels(double time, double dt);
};
