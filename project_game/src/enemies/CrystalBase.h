#pragma once
#include "media/Renderable.h"
#include "objects/EnemyDamageStage.h"

class Texture;

// A crystal spike along its own x axis that breaks from the tip inwards: one frame of "crystal" per damage
// stage, a chain of seven hit circles from the base (0) to the tip (6) that go out one by one as the stages
// pass, glass debris and a shake at each break.
class CrystalBase : public EnemyDamageStage {
    VYR_CLASS(CrystalBase)
public:
    static constexpr int32_t kCircles = 7;
    static constexpr int32_t kHealth = 6000;

    CrystalBase();

    void tick(double time, double dt) override;
    void render() override;
    void local_construct() override;
    void local_onDamageTaken(GameObject* attacker, const V3& hitPosition, bool killed) override;
    void local_onDeath(GameObject* attacker) override;
    void updateStageLook() override;
    void onDamageStageChanged() override;

    // Only this draws: the crystal itself has no skin.
    Renderable crystalSprite;
    Texture* crystalSheet = nullptr;

protected:
    // The circle at an index of the chain, or null.
    CollisionCircle* circleAt(int32_t index);
    // Clients: shards from the centre of a circle, the glass sound and the shake.
    void shatter(int32_t circle, int32_t pieces, const char16_t* sound, float shake);
};
