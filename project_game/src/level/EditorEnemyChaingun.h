#pragma once
#include <cstdint>

#include "level/EditorEnemy.h"

// The level's chaingun with its timing: the wait before it first aims, how long it takes to find a target,
// the pause between bursts, the shots of a burst and the heading it starts at.
class EditorEnemyChaingun : public EditorEnemy {
    VYR_CLASS(EditorEnemyChaingun)
public:
    EditorEnemyChaingun();

    void addPropertiesTo(PropertyContainer& container) override;
    Enemy* spawnInGameEnemyPartial(int32_t& spawnSequence) override;

    double initialDelay = 0;
    double acquireTargetDelay = 1.0;
    double interBurstDelay = 0.25;
    int32_t burstCount = 1;
    float initialHeading = 0;
};
