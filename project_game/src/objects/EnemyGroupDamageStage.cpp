#include "objects/EnemyGroupDamageStage.h"

#include "core/Packet.h"
#include "objects/DamageStages.h"

// No factory: a body without damage stages cannot stand, so only the subclasses that set them are made.
VYR_REGISTER_ABSTRACT(EnemyGroupDamageStage, EnemyGroup);

void EnemyGroupDamageStage::calcDamageStage()
{
    damageStage = damageStageOf(health, maxHealth, classprop_numDamageStages);
}

void EnemyGroupDamageStage::local_onDamageTaken(GameObject*, const V3&, bool killed)
{
    if (killed) {
        return;
    }
    const int32_t previous = damageStage;
    calcDamageStage();
    if (damageStage != previous) {
        onDamageStageChanged();
    }
    updateStageLook();
}

void EnemyGroupDamageStage::netReplicate(Packet& packet)
{
    EnemyGroup::netReplicate(packet);
    packet.doPackedInt(maxHealth);
}

void EnemyGroupDamageStage::netPostReplicate()
{
    EnemyGroup::netPostReplicate();
    calcDamageStage();
    updateStageLook();
}
