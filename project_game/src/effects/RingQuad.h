#pragma once
#include <cstdint>

#include "effects/VertexPairQuad.h"

// A closed ring of `segments` knot pairs between two radii, with the texture repeated around it; the last
// pair repeats the first to close the strip.
class RingQuad : public VertexPairQuad {
    VYR_CLASS(RingQuad)
public:
    explicit RingQuad(int32_t _segments = 2);

    // Texture and rectangle from the frame, repeated `repeats` times around the ring; radii 0.
    void setFromQuad(const Quad* quad, float repeats);
    // The A edge on radius r1, the B edge on r2.
    void setRadii(float r1, float r2);

    int32_t segments = 0;
};
