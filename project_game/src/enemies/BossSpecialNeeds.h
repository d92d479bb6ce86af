#pragma once
#include "enemies/SpecialBossFigure.h"
#include "objects/Enemy.h"

class MeshSkin;

// The body of the special-needs boss: a big crying chicken of parts whose belly wobbles, that bobs on the spot,
// turns with its flight and cries in a one-second cycle (a hurt one holds its tearful face). Its rewards are
// the gift and the food it carries; killing it bursts it in bright colours and clears every enemy bullet.
class BossSpecialNeeds : public Enemy {
    VYR_CLASS(BossSpecialNeeds)
public:
    BossSpecialNeeds();

    void tick(double time, double dt) override;
    void render() override;
    void netReplicate(Packet& packet) override;
    void onXformChanged() override;
    void local_construct() override;
    void local_onDamageTaken(GameObject* attacker, const V3& hitPosition, bool killed) override;
    void local_onDeath(GameObject* attacker) override;

    float bodyScale = 1.0f;
    // Set by the behaviour classes; the construct call applies it.
    int32_t startHealth = 0;
    SpecialBossFigure figure{u"specialNeeds"};
    // The wobbling belly over the body.
    Renderable bodyMesh;
    // The crying cycle, 0..1; a hurt boss holds the middle of it.
    float cryPhase = 0;

private:
    // Clients: limbs, the crying face, the fading pain and the belly's wave.
    void animateParts(double time, double dt);
    MeshSkin* belly = nullptr;
};
