#pragma once
#include "enemies/BulletBeam.h"

class TaperSkin;

// A cone-shaped beam from its position along its heading across the whole screen, whose opening eases out to
// `maxSpread`, holds and eases back. While it holds it hits every ship inside the cone, however far.
class BulletTaper : public BulletBeam {
    VYR_CLASS(BulletTaper)
public:
    struct Shape {
        float baseWidth;
        float scrollSpeed;
        float beamScale;
    };

    BulletTaper(const char16_t* sound, const char16_t* frame, float pitch, const Shape& shape);

    void tick(double time, double dt) override;
    void netReplicate(Packet& packet) override;
    // Every peer: the strip, as long as the view's diagonal at this moment, 32 by 4 segments at high detail
    // (8 by 2 otherwise), starting at the position.
    void netPostReplicate() override;

    virtual void local_launch(GameObject* anchorObject, const V3& at, float angle, float spread, double lifeRate,
                              double lifeFade);
    // Replicated: the anchor, x and y, the heading, the cone's full opening while holding, the rate and the fade.
    void launch(GameObject* anchorObject, const V3& at, float angle, float spread, double lifeRate, double lifeFade);

    TaperSkin* strip() const;

    float baseWidth = 0;
    float scrollSpeed = 0;
    float beamScale = 1.0f;
    float length = 0;
    float maxSpread = 0;
};
