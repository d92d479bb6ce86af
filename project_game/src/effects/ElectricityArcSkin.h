#pragma once
#include <array>
#include <cstdint>

#include "effects/VertexPairQuad.h"

// A jittering electric arc: a strip of knots laid along x (the first knot at +length/2) whose knots circle
// (random jitter), sway across (a travelling wave) or stay still around a sagging base line. The texture
// repeats along the arc every reference width; `tick` moves the knots and scrolls the texture.
class ElectricityArcSkin : public VertexPairQuad {
    VYR_CLASS(ElectricityArcSkin)
public:
    static constexpr int32_t MAXKNOTS = 32;
    enum ArcMode : int32_t { ARC_JITTER = 0, ARC_WAVE = 1, ARC_STILL = 2 };

    struct Knot {
        float baseY = 0;
        float baseX = 0;
        float texU = 0;
        float amplitude = 0;
        float phase = 0;
        float speed = 0;
    };

    // Fatal with more than MAXKNOTS knots.
    ElectricityArcSkin(int32_t _arcMode = ARC_STILL, int32_t _numKnots = 2);

    // Texture, rectangle and width from the frame; the knots get their phases and speeds.
    void setFromQuad(const Quad* quad);
    // Lays the knots along `length` (negative counts as 0) with a sag of length x bow / 8 in the middle.
    void rebuild(float length, float amplitudeScale, float bow);
    void tick(double time, double dt) override;
    // Puts every knot back off-screen with its edge's v and a fresh phase and speed for the mode.
    void updateSizeFromTexture() override;

    float taper = 0;
    float widthScale = 1;
    float uScroll = 0;
    int32_t arcMode = ARC_STILL;
    const Quad* refQuad = nullptr;
    int32_t numKnots = 0;
    std::array<Knot, MAXKNOTS> knots{};

private:
    void resetKnots();
    float knotFraction(int32_t i) const { return chainFraction(i, numKnots); }
};
