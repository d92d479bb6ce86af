#pragma once
#include "effects/LoopedSoundHolder.h"
#include "media/Renderable.h"
#include "objects/EnemyGroup.h"

class MeshSkin;

// The body of the jellyfish boss: a large jellyfish whose bell wobbles in two travelling bulges, with a body
// circle and a smaller weak spot that takes a quarter more damage. Its tentacles are the children of a plain
// holder node and ride in its frame. It hums with a looped engine sound, squishes when hit and bursts into air
// bubbles when it dies, leaving a satellite and taking every enemy bullet with it.
class BossJellyfish : public EnemyGroup {
    VYR_CLASS(BossJellyfish)
public:
    BossJellyfish();
    ~BossJellyfish() override;

    void tick(double time, double dt) override;
    void render() override;
    void netReplicate(Packet& packet) override;
    void netPostReplicate() override;
    void local_construct() override;
    void local_onDamageTaken(GameObject* attacker, const V3& hitPosition, bool killed) override;
    void local_onDeath(GameObject* attacker) override;

    // The holder of the tentacles (a plain node).
    ObjectLink tentacleHolder{this};
    LoopedSoundHolder engineSound;
    Renderable bodyMesh;
    // The phase (0..1) of the bell's wobble: a cycle takes four seconds. Clients only.
    float wobblePhase = 0;

private:
    // Runs two bulges half a cycle apart along the bell.
    void rebuildBodyMesh();
    MeshSkin* bell = nullptr;
};
