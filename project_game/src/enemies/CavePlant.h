#pragma once
#include <cstdint>

#include "base/LevelObjectLink.h"
#include "core/InterpolatedValue.h"
#include "objects/EnemyDamageStage.h"

class CavePlantSite;

// The shootable fruit of a level's cave plant: it sits on the stem's tip as the level scrolls, carries 2 to 10
// fruits, swells with every one of its 20 damage stages and bursts into as many pick-ups as it carried fruits.
// It goes once it has been on screen and has left the view again.
class CavePlant : public EnemyDamageStage {
    VYR_CLASS(CavePlant)
public:
    static constexpr int32_t kStages = 20;
    static constexpr int32_t kHealth = 1000;
    static constexpr int32_t kMostFruits = 10;

    CavePlant();

    void tick(double time, double dt) override;
    void render() override;
    void netReplicate(Packet& packet) override;
    void netPostReplicate() override;
    void local_onDamageTaken(GameObject* attacker, const V3& hitPosition, bool killed) override;
    void local_onDeath(GameObject* attacker) override;
    // The plant grows towards the size of its stage: from half its level size at the first stage to one and a
    // half at the last.
    void updateStageLook() override;

    // Replicated call: the plant grows from the level's scenery object with the editor identity.
    void construct(int32_t editorUID);
    virtual void local_constructPlant(int32_t editorUID);

    // The current stage as a fraction of the last one (0 with a single stage).
    float stageFraction() const;

    LevelObjectLink editorPlant{this, LevelObjectLink::SCENERY};
    V3 tipPosition;
    int32_t fruitCount = 0;
    InterpolatedValue growth{InterpolationCurve::QuadOut, 1.0f, false};
    // The fruit sprites, on clients only.
    VyrBase fruitContainer;
    bool wasVisible = false;

private:
    CavePlantSite* site() const;
    void server_leave();
    void server_dropFruits();
};
