#pragma once
#include "objects/OrbitingAddon.h"

class Texture;

// The frying-pan shield: an animated pan that circles its owner's ship and blocks one crash, after which
// the server removes it (the enemy it hit is not harmed).
class AddonPanShield : public OrbitingAddon {
    VYR_CLASS(AddonPanShield)
public:
    static constexpr float kCircleRadius = 22.0f;

    AddonPanShield();

    void construct(PlayerInfo* owner, float radius, float speed, float offset);
    virtual void local_construct(PlayerInfo* owner, float radius, float speed, float offset);
    void setAngle(float angle) override;
    void local_setAngle(float angle) { takeAngle(angle); }

    // The orbit, then on clients the pan's animation.
    void tick(double time, double dt) override;

    Texture* animation = nullptr;
    float animPhase = 0;

private:
    void animate(double dt);
};
