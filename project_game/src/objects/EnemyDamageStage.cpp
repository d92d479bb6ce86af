#include "objects/EnemyDamageStage.h"

#include "core/Packet.h"
#include "objects/DamageStages.h"
#include "base/PlayerInfo.h"

// No factory: a body without damage stages cannot stand, so only the subclasses that set them are made.
VYR_REGISTER_ABSTRACT(EnemyDamageStage, Enemy);

void EnemyDamageStage::calcDamageStage()
{
    damageStage = damageStageOf(health, maxHealth, classprop_numDamageStages);
}

void EnemyDamageStage::local_onDamageTaken(GameObject* attacker, const V3&, bool killed)
{
    if (killed) {
        return;
    }
    const int32_t previous = damageStage;
    calcDamageStage();
    if (damageStage != previous) {
        if (stagePoints > 0 && attacker && attacker->playerOwner.get()) {
            attacker->getPlayerOwner()->addPoints(calcFinalPoints(stagePoints));
        }
        onDamageStageChanged();
    }
    updateStageLook();
}

void EnemyDamageStage::netReplicate(Packet& packet)
{
    Enemy::netReplicate(packet);
    packet.doPackedInt(maxHealth);
}

void EnemyDamageStage::netPostReplicate()
{
    Enemy::netPostReplicate();
    calcDamageStage();
    updateStageLook();
}
