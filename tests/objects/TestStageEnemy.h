#pragma once
#include <cstdint>

#include "objects/EnemyDamageStage.h"

// A damage-stage enemy for tests: four stages over 1000 health, 5 points per stage change, one circle of
// radius 10; every peer counts the stage changes and the look updates it runs.
class TestStageEnemy : public EnemyDamageStage {
    VYR_CLASS(TestStageEnemy)
public:
    TestStageEnemy();

    void local_construct() override;
    void updateStageLook() override { ++lookUpdates; }
    void onDamageStageChanged() override { ++stageChanges; }

    int32_t lookUpdates = 0;
    int32_t stageChanges = 0;
};
