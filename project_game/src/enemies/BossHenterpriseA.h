#pragma once
#include "enemies/BossHenterpriseEncounter.h"

// The first meeting with the ship boss, closing the first planet: it enters at the top edge, fires lightning
// and four taper pairs, then cycles feather storms, egg-firing drifts and chick swarms until it is beaten and
// retreats as a burning wreck.
class BossHenterpriseA : public BossHenterpriseEncounter {
    VYR_CLASS(BossHenterpriseA)
public:
    BossHenterpriseA();

    void tick(double time, double dt) override;
    void local_onStateChange() override;
    void local_construct() override;
    void local_onDeath(GameObject* attacker) override;
};
