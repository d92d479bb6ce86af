#pragma once
#include "enemies/BulletStraight.h"
#include "media/Renderable.h"

class Texture;

// A submarine's torpedo: runs straight with a turning propeller drawn over it and, at high graphics detail, a
// trail of air bubbles behind it.
class BulletTorpedo : public BulletStraight {
    VYR_CLASS(BulletTorpedo)
public:
    static constexpr float kHitMargin = 8.0f;

    BulletTorpedo();

    void tick(double time, double dt) override;
    // Replicated launch through the torpedo's own call; x, y, the heading and the speed travel as 16-bit floats, z
    // arrives as 0.
    void launch(const V3& at, float angle, float launchSpeed);
    void render() override;

    Texture* sheet = nullptr;
    double bubbleTimer = 0;
    double bubbleInterval = 0.1;
    Renderable propeller;
    // The propeller's phase in 0..1, different on every peer.
    float animPhase = 0;

private:
    // Clients: turns the propeller and lets bubbles go behind it.
    void turnPropeller(double dt);
};
