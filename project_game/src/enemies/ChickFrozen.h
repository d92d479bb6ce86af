#pragma once
#include "objects/Enemy.h"

// A chick frozen in a block of ice that the ice boss scatters: the block drifts where its navigator takes it,
// spins its own way on each peer, takes 1000 damage and shatters.
class ChickFrozen : public Enemy {
    VYR_CLASS(ChickFrozen)
public:
    ChickFrozen();

    void tick(double time, double dt) override;
    void local_construct() override;
    void local_onDeath(GameObject* attacker) override;

    // Radians per second, drawn by each peer.
    float spinRate = 0;
};
