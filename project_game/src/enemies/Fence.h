#pragma once

#include "core/ObjectLink.h"
#include "effects/BeamEffect.h"
#include "media/Renderable.h"
#include "objects/Enemy.h"

class ElectricityArcSkin;
class LoopedSoundHolder;

// An electric beam stretched between two other objects. It switches on and off on a fixed timetable, shows a
// warning beam for the last second before it switches on, and while on it hurts the ships that touch it. It
// cannot be shot; it dies as soon as either end object is gone.
class Fence : public Enemy {
    VYR_CLASS(Fence)
public:
    enum FenceState : int32_t { FENCE_OFF = 0, FENCE_ON = 1 };
    static constexpr int32_t kBeamDamage = 1000;
    static constexpr int32_t kBeamDamageKind = 4;

    Fence();
    ~Fence() override;

    void tick(double time, double dt) override;
    void render() override;
    void netReplicate(Packet& packet) override;
    void onStateChange() override { local_onStateChange(); }
    void local_onStateChange() override;
    void local_onDeath(GameObject* attacker) override;

    // Replicated: the two ends, the gap between each end and the beam, the on and off periods, the wait before
    // the first switch-on and the scale.
    void construct(VyrBase* newEndA, VyrBase* newEndB, float newMargin, float fenceScale, double newOnTime,
                   double newOffTime, double startDelay);
    virtual void local_constructFence(VyrBase* newEndA, VyrBase* newEndB, float newMargin, double newOnTime,
                                      double newOffTime, double startDelay, float fenceScale);

    ElectricityArcSkin* arc() const;
    // The live part of the beam: from the fence's position along its rotation.
    V3 beamEnd() const;

    double warningTime = 1.0;
    ObjectLink endA{this};
    ObjectLink endB{this};
    Renderable endSpriteA;
    Renderable endSpriteB;
    BeamEffect warningBeam;
    float beamLength = 0;
    double warningCountdown = 0;
    LoopedSoundHolder* humSound = nullptr;
    float margin = 0;
    double onTime = 0;
    double offTime = 0;

private:
    // Stretches the beam between the ends and places the end emitters, the warning beam and the hum.
    void stretch(const V3& from, const V3& to, double time, double dt);
    // Server only: 1000 of damage to every ship and shield touching the live beam.
    void server_hitShips(const V3& from, float angle);
    void server_dieWithoutEnds();
    // Goes to the other state after the time, when the time is positive.
    void switchLater(int32_t next, double after);
    void stopHum();
};
