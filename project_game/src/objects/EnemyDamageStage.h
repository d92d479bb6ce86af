#pragma once
#include <cstdint>

#include "objects/Enemy.h"

class Texture;

// An enemy whose health range is cut into equal stages: crossing into a new stage gives the attacker's
// player stage points and changes the enemy's look.
class EnemyDamageStage : public Enemy {
    VYR_CLASS(EnemyDamageStage)
public:
    void netReplicate(Packet& packet) override;
    void netPostReplicate() override;
    void local_onDamageTaken(GameObject* attacker, const V3& hitPosition, bool killed) override;
    // Shows the look of the current stage.
    virtual void updateStageLook() {}
    // The effects of a change of stage.
    virtual void onDamageStageChanged() {}

    void calcDamageStage();
    // Shows the sheet's frame of the current stage (its last frame past the end).
    void showStageFrame(const Texture* sheet);

    int32_t classprop_numDamageStages = 0;
    int32_t stagePoints = 0;
    int32_t maxHealth = 0;
    int32_t damageStage = 0;
};
