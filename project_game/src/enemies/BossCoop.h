#pragma once
#include "objects/EnemyGroupDamageStage.h"

// The body of the coop boss: a big hen house drawn as one sprite that squashes when it is hit. Its five damage
// stages each drop a gift and a power-up (the second stage a satellite too); the minions it hatches are its
// children. It dies in a burst of sparks, taking every enemy bullet with it and leaving a satellite.
class BossCoop : public EnemyGroupDamageStage {
    VYR_CLASS(BossCoop)
public:
    BossCoop();

    void tick(double time, double dt) override;
    void local_construct() override;
    void local_onDamageTaken(GameObject* attacker, const V3& hitPosition, bool killed) override;
    void local_onDeath(GameObject* attacker) override;
    void onDamageStageChanged() override;

    // 1 just after a hit (or a hatch), falling to 0 over half a second: the wobble of the squash. Clients only.
    float squashTimer = 0;
};
