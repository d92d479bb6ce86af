#pragma once
#include "enemies/BossHenterpriseEncounter.h"

// The second meeting with the ship boss: it enters from the left edge, fires bolt fans from slow drifts and
// chick swarms, drops rewards at every damage stage and moves once, at stage 2, to the right edge; beaten, it
// retreats as a burning wreck.
class BossHenterpriseB : public BossHenterpriseEncounter {
    VYR_CLASS(BossHenterpriseB)
public:
    BossHenterpriseB();

    void tick(double time, double dt) override;
    void local_onStateChange() override;
    void local_construct() override;
    void local_onDeath(GameObject* attacker) override;
    void onDamageStageChanged() override;

    // The edge of the current damage stage: left for stages 0 and 1, right from stage 2.
    void updateFaceSigns();
};
