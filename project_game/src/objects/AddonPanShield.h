#pragma once
#include "objects/Addon.h"

class Texture;

// The frying-pan shield: an animated pan that circles its owner's ship and blocks one crash, after which
// the server removes it (the enemy it hit is not harmed). Every peer moves the pan by itself; the server
// resends its orbit angle every 100 network frames.
class AddonPanShield : public Addon {
    VYR_CLASS(AddonPanShield)
public:
    static constexpr int32_t kSyncFrames = 100;
    static constexpr float kCircleRadius = 22.0f;

    AddonPanShield();

    void construct(PlayerInfo* owner, float radius, float speed, float offset);
    virtual void local_construct(PlayerInfo* owner, float radius, float speed, float offset);
    // Clients only: takes the server's orbit angle.
    void setAngle(float angle);
    void local_setAngle(float angle);

    void tick(double time, double dt) override;
    void netReplicate(Packet& packet) override;
    void netPostReplicate() override;
    void local_onCrash(CollisionCircle* own, CollisionCircle* other) override;

    Texture* animation = nullptr;
    float animPhase = 0;
    float orbitRadius = 0;
    float angularSpeed = 0;
    float angleOffset = 0;
    float orbitAngle = 0;

private:
    void orbit(double dt);
    void animate(double dt);
};
