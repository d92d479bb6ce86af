#pragma once
#include <cstdint>

#include "objects/EnemyDamageStage.h"

class Texture;

// A spinning safe: it never attacks, cracks through the frames of its sheet as it takes damage and, when it
// bursts, lets one random satellite go for every player in the game.
class Safebox : public EnemyDamageStage {
    VYR_CLASS(Safebox)
public:
    Safebox();

    void tick(double time, double dt) override;
    void netReplicate(Packet& packet) override;
    void local_construct() override;
    void local_onDamageTaken(GameObject* attacker, const V3& hitPosition, bool killed) override;
    void local_onDeath(GameObject* attacker) override;
    void updateStageLook() override;
    void onDamageStageChanged() override;

    Texture* stageSheet = nullptr;
    // Radians per second, fixed at construction.
    float spinSpeed = 0;

private:
    // Server only: one satellite of a drawn type per player.
    void server_dropSatellites();
};
