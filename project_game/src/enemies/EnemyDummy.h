#pragma once
#include "objects/Enemy.h"

// An invisible enemy that only follows its navigator: a moving anchor that formations hang from, or the end
// post of something stretched between two points. It has no health and no circles, counts for nothing and holds
// no wave open.
class EnemyDummy : public Enemy {
    VYR_CLASS(EnemyDummy)
public:
    EnemyDummy();
    void tick(double time, double dt) override;
};
