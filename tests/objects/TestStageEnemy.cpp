/*
 * Sets stage count and points in the constructor, but health and collision after the base set-up.
 */
#include "TestStageEnemy.h"

VYR_REGISTER(TestStageEnemy, EnemyDamageStage);

TestStageEnemy::TestStageEnemy()
{
    classprop_numDamageStages = 4;
    stagePoints = 5;
}

void TestStageEnemy::local_construct()
{
    EnemyDamageStage::local_construct();
    maxHealth = 1000;
    addCollisionCircle(V3(), 10);
}
