#pragma once
#include <vector>

#include "effects/LoopedSoundHolder.h"
#include "objects/EnemyGroupDamageStage.h"

class MeshSkin;
class Quad;

// The body of the cave boss: a vase-shaped creature whose skin is a mesh that ripples all the time and bulges
// with a pulse every second while it moves, humming with a looped engine sound. Each of its four damage stages
// drops a gift; the crystals it throws are its children and go with it. It dies in a red blast, clearing every
// enemy bullet and leaving a satellite behind.
class BossCave : public EnemyGroupDamageStage {
    VYR_CLASS(BossCave)
public:
    // A bulge running along the body: drawn on each peer alone, never sent.
    struct Pulse {
        float progress = 0;
        bool reversed = false;
    };
    static constexpr int32_t kStages = 4;

    BossCave();

    void tick(double time, double dt) override;
    void netPostReplicate() override;
    void local_construct() override;
    void local_onDamageTaken(GameObject* attacker, const V3& hitPosition, bool killed) override;
    void local_onDeath(GameObject* attacker) override;
    void onDamageStageChanged() override;

    // Rebuilds the skin's knots from the pulses and the ripple.
    void updateMesh();

    LoopedSoundHolder engineSound;
    // Seconds since the last pulse; the next pulse starts above 1.
    double pulseTimer = 0;
    // Whether the next pulses run from the body's end back to its start.
    bool pulseReversed = false;
    float ripplePhase = 0;
    const Quad* bodySprite = nullptr;
    std::vector<Pulse> pulses;

protected:
    // Server only: a satellite of a random type, launched loose at the boss.
    void server_dropSatellite() const;

private:
    // Clients: pulses while it moves, the ripple and the engine's pan.
    void animateSkin(double dt);
    MeshSkin* mesh = nullptr;
};
