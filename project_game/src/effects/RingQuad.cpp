/*
 * Lays a textured strip of vertex pairs around a circle: setFromQuad sets the texture coordinates
 * and collapses the ring, then setRadii places and uploads the vertices and can be repeated to
 * resize it.
 */
#include "effects/RingQuad.h"

#include <algorithm>
#include <cmath>
#include <numbers>

VYR_REGISTER(RingQuad, Quad);

RingQuad::RingQuad(int32_t _segments)
    : VertexPairQuad(_segments + 1)
    , segments(_segments)
{
}

void RingQuad::setFromQuad(const Quad* quad, float repeats)
{
    copyTextureFrom(*quad);
    resetPairs(uvTop, uvBottom);
    for (int32_t i = 0; i <= segments; ++i) {
        setPairU(i, repeats * static_cast<float>(i) / static_cast<float>(segments));
    }
    setRadii(0, 0);
}

void RingQuad::setRadii(float r1, float r2)
{
    width = height = 2 * std::max(r1, r2);
    for (int32_t i = 0; i <= segments; ++i) {
        // The modulo gives the last pair exactly the first one's angle, so rounding leaves no gap
        // at the seam, while its u still ends at the repeat count.
        const float theta = 2 * std::numbers::pi_v<float> * static_cast<float>(i % segments) / static_cast<float>(segments);
        const V3 dir(std::cos(theta), std::sin(theta), 0);
        placePair(i, dir * r1, dir * r2);
    }
    vertexBuffer.upload();
}
