#pragma once
#include "base/GameObject.h"
#include "core/InterpolatedValue.h"
#include "effects/GlowRing.h"

// The pulsing ring around an enemy that carries a key. It fades in over half a second, shows for 15 s,
// fades out and removes itself; the enemy keeps it at its position while it lives.
class KeyGlow : public GameObject {
    VYR_CLASS(KeyGlow)
public:
    static constexpr double kShowSeconds = 15.0;
    static constexpr double kFadeOutSeconds = 1.0;
    static constexpr const char16_t* kRingImage = u"godcorona2:0";

    KeyGlow();

    void setSize(float newSize);
    virtual void local_setSize(float newSize);

    void tick(double time, double dt) override;
    void render() override;
    void netReplicate(Packet& packet) override;
    void local_onStateChange() override;
    // A change made at once (not after a delay) runs the same state behaviour.
    void onStateChange() override { local_onStateChange(); }

    float size = 0;
    InterpolatedValue fade{InterpolationCurve::QuadOut, 2.0f, false};
    // The visible ring, made on the clients when it first shows: it wobbles and is scaled by the fade.
    GlowRing ring{kRingImage, 4.0, 0xffffffa0, 0.0f};

private:
    // The ring's image width, the reference of `size`.
    static float ringImageWidth();
    void showRing(double time, double dt);
};
