#pragma once
#include <cstdint>

#include "objects/EnemyGroup.h"

// A group with damage stages (the group-shaped boss bodies): the same stage rule as EnemyDamageStage,
// without stage points.
class EnemyGroupDamageStage : public EnemyGroup {
    VYR_CLASS(EnemyGroupDamageStage)
public:
    void netReplicate(Packet& packet) override;
    void netPostReplicate() override;
    void local_onDamageTaken(GameObject* attacker, const V3& hitPosition, bool killed) override;
    virtual void updateStageLook() {}
    virtual void onDamageStageChanged() {}

    void calcDamageStage();

    int32_t classprop_numDamageStages = 0;
    int32_t maxHealth = 0;
    int32_t damageStage = 0;
};
