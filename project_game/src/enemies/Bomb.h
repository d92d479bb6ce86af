#pragma once

#include "objects/Enemy.h"

// A fragile floating bomb with a sparking fuse. Shot by a player it blows up into a blast owned by that
// player, which hurts the enemies around it; a bomb that goes without a player's hand does not explode.
class Bomb : public Enemy {
    VYR_CLASS(Bomb)
public:
    Bomb();

    void tick(double time, double dt) override;
    void netReplicate(Packet& packet) override;
    void local_onDeath(GameObject* attacker) override;

    // Replicated: set up with the radius its blast reaches.
    void construct(float newBlastRadius);
    virtual void local_constructBomb(float newBlastRadius);

    double sparkTimer = 0;
    double sparkInterval = 0.05;
    float blastRadius = 0;

private:
    void server_explode(GameObject* attacker);
};
