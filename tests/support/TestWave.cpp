/*
 * Fills the wave with a centred row of enemies, each registered and constructed before it is
 * placed and added to the group.
 */
#include "support/TestWave.h"

#include "support/TestEnemy.h"
#include "base/ObjectRegistration.h"
#include "base/SessionWorld.h"

VYR_REGISTER(TestWave, Wave);

void TestWave::local_createWave()
{
    SessionWorld& gc = controller();
    for (int32_t i = 0; i < kEnemies; ++i) {
        auto* enemy = new TestEnemy;
        registerNewObject(enemy);
        enemy->construct();
        // i = 0, 1, 2 gives x = -60, 0, 60.
        enemy->setPosition(float(i - 1) * 60.0f, 100.0f);
        enemy->local_netPostReplicate();
        enemy->local_netPostReplicateLate();
        gc.enemyGroup->local_addChild(enemy);
    }
}
