#pragma once
#include "media/Renderable.h"
#include "objects/Enemy.h"

class MeshSkin;

// A swimming jellyfish drawn as two deformable meshes: a pulsing bell and, behind it, a waving skirt. It goes
// wherever its navigator takes it, never attacks, squishes when hit and bursts into air bubbles when it dies.
// The meshes move on clients only, each from its own random phase.
class Jellyfish : public Enemy {
    VYR_CLASS(Jellyfish)
public:
    static constexpr int32_t kHealth = 2000;

    Jellyfish();

    void tick(double time, double dt) override;
    void render() override;
    void local_construct() override;
    void local_onDamageTaken(GameObject* attacker, const V3& hitPosition, bool killed) override;
    void local_onDeath(GameObject* attacker) override;

    // The waving skirt, drawn under the bell; it owns its mesh.
    Renderable waveMesh;
    // The phase (0..1) of the pulse and the wave: a cycle takes four seconds.
    float wobblePhase = 0;

private:
    // Runs two pulses half a cycle apart along the bell and waves the skirt, then places the skirt.
    void updateMeshes();
    MeshSkin* bell = nullptr;
    MeshSkin* skirt = nullptr;
};
