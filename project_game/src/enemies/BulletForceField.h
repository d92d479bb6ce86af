#pragma once
#include "enemies/BulletBeam.h"

class MeshSkin;

// A wavering ring around its position whose radius eases out to `maxRadius`, holds and eases back to 0. The
// whole disc of the current radius hits the ships, on every tick of its life.
class BulletForceField : public BulletBeam {
    VYR_CLASS(BulletForceField)
public:
    BulletForceField(const char16_t* sound, const char16_t* frame, float pitch, float scroll, float thickness);

    void tick(double time, double dt) override;
    void netReplicate(Packet& packet) override;
    // Every peer: the ring's mesh, 64 x 6 knots at high detail (32 x 6 otherwise).
    void netPostReplicate() override;

    virtual void local_launch(GameObject* anchorObject, const V3& at, float radius, double lifeRate, double lifeFade);
    // Replicated: the anchor, x and y, the largest radius, the rate and the fade.
    void launch(GameObject* anchorObject, const V3& at, float radius, double lifeRate, double lifeFade);

    MeshSkin* mesh() const;

    float scrollSpeed = 0;
    float ringThickness = 1.0f;
    float maxRadius = 0;

private:
    // Clients: the band of the current radius, its texture repeated around the ring and scrolling, waving.
    void shapeRing(float radius, double time);
};
