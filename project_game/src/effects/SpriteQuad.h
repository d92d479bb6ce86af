#pragma once
#include <cstdint>

#include "effects/VertexPairQuad.h"

// A sprite drawn as a strip of knot pairs that can be bent into a circular arc: the -x end stays fixed and
// the strip curls around a centre above it, keeping its length. Points map between the straight rectangle
// and the bent strip, also for the shape the strip had when the current engine frame began.
class SpriteQuad : public VertexPairQuad {
    VYR_CLASS(SpriteQuad)
public:
    SpriteQuad();

    // 2 x segments vertices at z 0 in white, then the texture layout.
    virtual void allocateStrip();
    // Vertex positions for the current bend, uploaded.
    virtual void rebuildStrip();
    // Size and texture coordinates from the texture (nothing without one), then the strip.
    void updateSizeFromTexture() override;
    // Bends by `angle` radians; below 0.001 the strip is straight. The first change of an engine frame
    // remembers the shape the frame began with.
    void setBend(float angle);
    // The straight rectangle's anchor point (1..9), mapped onto the bent strip, becomes the origin.
    void setAnchor(int32_t code);

    // An extent large enough for any bend up to a half circle.
    V3 getBoundsCorner() override;
    V3 rectToSkin(const V3& p) const { return rectToSkinWith(p, bend, radius); }
    V3 skinToRect(const V3& p) const { return skinToRectWith(p, bend, radius); }
    V3 rectToSkinPrevious(const V3& p) const { return rectToSkinWith(p, previousBend, previousRadius); }
    V3 skinToRectPrevious(const V3& p) const;
    V3 deformPoint(const V3& p) override { return rectToSkin(p); }
    V3 undeformPoint(const V3& p) override { return skinToRect(p); }
    V3 deformPoint2(const V3& p) override { return rectToSkinPrevious(p); }
    V3 undeformPoint2(const V3& p) override { return skinToRectPrevious(p); }

    int32_t segments = 2;
    float bend = 0;
    float radius = 0;
    float halfWidth = 0;
    float halfHeight = 0;
    bool vertical = false;
    int32_t bendFrame = -1;
    float previousBend = 0;
    float previousRadius = 0;

private:
    V3 rectToSkinWith(const V3& p, float withBend, float withRadius) const;
    V3 skinToRectWith(const V3& p, float withBend, float withRadius) const;
    void layoutTexture();
};
