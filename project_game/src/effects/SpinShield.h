#pragma once
#include "objects/Addon.h"

class SpriteQuad;

// An energy shield bent into an arc that orbits its player's ship and breaks on the first enemy circle it
// touches. Every peer moves it by itself; the server resends its orbit angle every 100 network frames.
class SpinShield : public Addon {
    VYR_CLASS(SpinShield)
public:
    static constexpr int32_t kSyncFrames = 100;
    static constexpr float kCircleRadius = 32.0f;

    SpinShield();

    // Replicated: the shield of the player's ship on its orbit (radius, angular speed, angle offset).
    void construct(PlayerInfo* owner, float radius, float speed, float offset);
    virtual void local_construct(PlayerInfo* owner, float radius, float speed, float offset);
    // Clients only: takes the server's orbit angle.
    void setAngle(float angle);
    void local_setAngle(float angle);

    void tick(double time, double dt) override;
    void netReplicate(Packet& packet) override;
    void netPostReplicate() override;
    void local_onCrash(CollisionCircle* own, CollisionCircle* other) override;

    float orbitRadius = 0;
    float angularSpeed = 0;
    float angleOffset = 0;
    float orbitAngle = 0;

private:
    SpriteQuad* strip() const;
    // Bends the strip along the orbit, anchored in the middle of its inner end.
    void bendToOrbit();
};
