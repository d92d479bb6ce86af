#pragma once
#include "enemies/SpecialBossFigure.h"
#include "objects/Enemy.h"

// The body of the special-forces boss: a big soldier chicken of parts that walks on the spot, tilts with its
// flight, grimaces more the harder it is hit and sheds feathers. Its rewards are the gift and the food it
// carries; killing it blows it apart in gold and clears every enemy bullet.
class BossSpecialForces : public Enemy {
    VYR_CLASS(BossSpecialForces)
public:
    BossSpecialForces();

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
    SpecialBossFigure figure{u"specialForces"};

private:
    // Clients: limbs, step sounds, the face and the fading pain.
    void animateParts(double time, double dt, float oldPhase);
};
