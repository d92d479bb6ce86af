#pragma once
#include <cstdint>

#include "core/InterpolatedValue.h"
#include "core/ObjectLink.h"
#include "media/Renderable.h"
#include "objects/Enemy.h"

class CroppedQuad;
class Texture;

// A turret that stands where its navigator puts it, swings onto the ship of a player drawn from the shared
// source and fires bursts of eggs along its heading, then draws the next player. It shows a health bar, a
// running gun, a recoil squash and a muzzle flash. Its states: 1 aim, 2 fire one shot, 3 pause in a burst.
class Chaingun : public Enemy {
    VYR_CLASS(Chaingun)
public:
    enum GunState : int32_t { GUN_AIM = 1, GUN_FIRE = 2, GUN_PAUSE = 3 };

    Chaingun();
    ~Chaingun() override;

    void tick(double time, double dt) override;
    void render() override;
    void netReplicate(Packet& packet) override;
    void netPostReplicate() override;
    void onStateChange() override { local_onStateChange(); }
    void local_onStateChange() override;
    void local_onDamageTaken(GameObject* attacker, const V3& hitPosition, bool killed) override;
    void local_onDeath(GameObject* attacker) override;

    // Replicated calls.
    void construct(int32_t burstCount, float initialHeading, double initialDelay, double acquireTargetDelay,
                   double interBurstDelay);
    virtual void local_constructChaingun(double initialDelay, double acquireTargetDelay, double interBurstDelay,
                                         int32_t burstCount, float initialHeading);
    void attackAtHeading(const V3& at, float angle);
    void local_attackAtHeading(const V3& at, float angle);

    Texture* animSheet = nullptr;
    Renderable gunSprite;
    Renderable healthBarSprite;
    CroppedQuad* healthBar = nullptr;
    Renderable flashSprite;
    InterpolatedValue flash{InterpolationCurve::QuadIn, 10.0f, false};
    InterpolatedValue recoil{InterpolationCurve::QuadIn, 2.0f, false};
    float animPhase = 0;
    ObjectLink target{this};
    InterpolatedValue turretAngle{InterpolationCurve::SineInOut, 999.0f, true};
    double acquireTargetDelay = 0;
    double interBurstDelay = 0;
    int32_t burstCount = 0;
    int32_t shotCounter = 0;
    int32_t maxHealth = 0;

private:
    void aimAtTarget();
    void fire();
    void updateSprites(double time, double dt);
};
