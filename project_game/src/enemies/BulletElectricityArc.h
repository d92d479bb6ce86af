#pragma once
#include "enemies/BulletBeam.h"

class ElectricityArcSkin;

// A crackling arc of fixed length from its position along its heading. While it holds (between its fades) it
// hits the ships its segment crosses, widened by half its hit width; it fades in and out by its thickness.
class BulletElectricityArc : public BulletBeam {
    VYR_CLASS(BulletElectricityArc)
public:
    struct Shape {
        float widthProfile;
        float scrollSpeed;
        float length;
        float thicknessScale;
        float hitWidth;
        float beamScale;
    };

    BulletElectricityArc(const char16_t* sound, const char16_t* frame, float pitch, const Shape& shape);

    void tick(double time, double dt) override;
    void netReplicate(Packet& packet) override;
    // Every peer: the arc's skin, 16 knots at high detail (8 otherwise), starting at the position.
    void netPostReplicate() override;

    virtual void local_launch(GameObject* anchorObject, const V3& at, float angle, double lifeRate, double lifeFade);
    // Replicated: the anchor, x and y, the heading, the rate and the fade.
    void launch(GameObject* anchorObject, const V3& at, float angle, double lifeRate, double lifeFade);

    // 0 to 1 over the fade-in, 1 while holding, back to 0 over the fade-out.
    float alpha() const;
    ElectricityArcSkin* arc() const;

    float widthProfile = 0;
    float scrollSpeed = 0;
    float length = 0;
    float thicknessScale = 1.0f;
    float hitWidth = 0;
    float beamScale = 1.0f;
};
