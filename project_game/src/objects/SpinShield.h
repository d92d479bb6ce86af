#pragma once
#include "objects/OrbitingAddon.h"

class SpriteQuad;

// An energy shield bent into an arc that orbits its player's ship and breaks on the first enemy circle it
// touches.
class SpinShield : public OrbitingAddon {
    VYR_CLASS(SpinShield)
public:
    static constexpr float kCircleRadius = 32.0f;

    SpinShield();

    // Replicated: the shield of the player's ship on its orbit (radius, angular speed, angle offset).
    void construct(PlayerInfo* owner, float radius, float speed, float offset);
    virtual void local_construct(PlayerInfo* owner, float radius, float speed, float offset);
    void setAngle(float angle) override;
    void local_setAngle(float angle) { takeAngle(angle); }

    // The circle joins the player side; the strip is bent again, so a client that joins late bends it too.
    void netPostReplicate() override;

private:
    SpriteQuad* strip() const;
    // Bends the strip along the orbit, anchored in the middle of its inner end.
    void bendToOrbit();
};
