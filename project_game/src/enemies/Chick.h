#pragma once
#include <cstdint>

#include "core/InterpolatedVector.h"
#include "objects/Enemy.h"

class Texture;

// The smallest enemy: a chick that floats where its navigator takes it, flaps through its sheet with a
// squash and stretch, jumps back from hits and eases into place again, and now and then lets a dropping fall
// against the direction of flight. Its health, points and drop chances grow with the planet and the progress
// through the campaign.
class Chick : public Enemy {
    VYR_CLASS(Chick)
public:
    Chick();

    void tick(double time, double dt) override;
    void netPostReplicate() override;
    void local_construct() override;
    void local_onDamageTaken(GameObject* attacker, const V3& hitPosition, bool killed) override;
    void local_onDeath(GameObject* attacker) override;
    void local_attack(const V3& from, int32_t parameter) override;

    // Multiplies the squash and stretch.
    float bodyScale = 1.0f;
    // Flapping cycles per second.
    float animationRate = 3.0f;
    Texture* sheet = nullptr;
    // The jump away from a hit, easing back to zero in a quarter of a second.
    InterpolatedVector knockBack{InterpolationCurve::QuadOut, 4.0f};
    float phase = 0;
};
