#pragma once
#include <array>

#include "effects/LoopedSoundHolder.h"
#include "media/Renderable.h"
#include "objects/EnemyGroupDamageStage.h"

// The body of the crab boss: a glass-domed mechanical crab drawn in five layers whose glass cracks stage by
// stage, each stage dropping a power-up or a gift; its group members are its tentacles, which it carries in
// its own frame. It dies in glass and metal, and every enemy bullet vanishes with it.
class BossCrab5 : public EnemyGroupDamageStage {
    VYR_CLASS(BossCrab5)
public:
    static constexpr int32_t kLayers = 5;

    BossCrab5();

    void tick(double time, double dt) override;
    void render() override;
    void netPostReplicate() override;
    void local_construct() override;
    void local_onDamageTaken(GameObject* attacker, const V3& hitPosition, bool killed) override;
    void local_onDeath(GameObject* attacker) override;
    void updateStageLook() override;
    void onDamageStageChanged() override;

    LoopedSoundHolder engineSound;
    std::array<Renderable, kLayers> bodyLayers;

private:
    void dropStageReward();
    void shatterGlass();
};
