#pragma once
#include "enemies/BossHenperor.h"

// The emperor hen's fight: it rises from below into the middle of the view and stays there, cycling a force
// field, warned beam sweeps and a spin of the players' world until it dies.
class BossHenperorA : public BossHenperor {
    VYR_CLASS(BossHenperorA)
public:
    enum Attack : int32_t { ATTACK_FORCE_FIELD = 0, ATTACK_BEAM_WARNINGS = 1, ATTACK_CHAINED_BEAMS = 2 };
    static constexpr int32_t kBeams = 5;

    void tick(double time, double dt) override;
    void netReplicate(Packet& packet) override;
    void onStateChange() override { local_onStateChange(); }
    void local_onStateChange() override;
    void local_construct() override;
    void local_attack(const V3& from, int32_t parameter) override;

    // The heading of beam i (0..4): evenly spread, turned by the cycle's random spin.
    float beamAngle(int32_t i) const;

    int32_t reserved = 0;
    // The angle the beams of the current cycle are turned by; replicated.
    float beamSpin = 0;

private:
    void attackNow(int32_t kind);
    void beamWarnings(const V3& from);
    void forceField(const V3& from);
    void chainedBeams(const V3& from);
    void spinTheWorld();
};
