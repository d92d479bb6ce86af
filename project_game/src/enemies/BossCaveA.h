#pragma once
#include "enemies/BossCave.h"

// The cave boss's fight, placed by a level file: 4 s after it is made it glides in from the left along its one
// curve to the middle, leaves a satellite, then cycles pollen, a move, a warned crystal thrust from above, a move,
// a fan of crystals and a move, stopping each time at a random place of the curve's middle half, until it dies.
class BossCaveA : public BossCave {
    VYR_CLASS(BossCaveA)
public:
    enum CaveState : int32_t { ENTER = 1, SATELLITE = 2, MOVE = 3, POLLEN = 4, WARN = 5, THRUST = 6, FAN = 7 };
    enum Attack : int32_t { ATTACK_POLLEN = 0, ATTACK_THRUST = 1, ATTACK_WARNING = 2, ATTACK_FAN = 3 };
    static constexpr int32_t kHealth = 160000;
    static constexpr int32_t kPollen = 6;
    static constexpr int32_t kFanCrystals = 5;

    void tick(double time, double dt) override;
    void netReplicate(Packet& packet) override;
    void onStateChange() override { local_onStateChange(); }
    void local_onStateChange() override;
    void local_construct() override;
    void local_attack(const V3& from, int32_t parameter) override;

    // Which attack follows the next finished move: pollen, the warned thrust or the fan (0, 1, 2 in turn).
    int32_t attackCycle = 0;
    // Where on the curve (0..1) the current move ends.
    float curveStop = 0;

private:
    // A move along the curve from `start` to `stop` with the easing.
    void moveAlongCurve(InterpolationCurve easing, float start, float stop);
    void moveToRandomStop();
    void setEngineVolume(float volume);
    void spitPollen(const V3& from);
    void thrustCrystal(const V3& from);
    void fanCrystals(const V3& from);
};
