#pragma once
#include <cstdint>

#include "effects/VertexPairQuad.h"

class BezierPath;

// A strip laid along a stretch of a Bezier path, with a width profile and a fade that narrows it to nothing
// at the path's near end. The first knot sits at the skin's origin; the owner places the skin.
class TrailSkin : public VertexPairQuad {
    VYR_CLASS(TrailSkin)
public:
    explicit TrailSkin(int32_t _numKnots = 2);

    // Texture and rectangle from the frame; every pair reset to the origin in white.
    void setFromQuad(const Quad* quad);
    // Knots from distance `from` to `to` along the path, each distance limited to min..max.
    void build(float fromDistance, float toDistance, float minDistance, float maxDistance);
    // The trail's far end (its last vertex), which the owner's bounds use.
    V3 getBoundsCorner() override;

    bool bTileByLength = false;
    float widthScale = 1;
    float taper = 0;
    float offCenter = 0.5f;
    float uScroll = 0;
    float fadeLength = 0;
    const BezierPath* path = nullptr;
    const Quad* refQuad = nullptr;
    int32_t numKnots = 0;
};
