/*
 * Samples a path at even steps of distance and turns each sample into a vertex pair set across the
 * path's heading. build reads both refQuad and path, so setFromQuad must have run and path must be
 * set before it is called.
 */
#include "effects/TrailSkin.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "effects/BezierPath.h"
#include "core/MathConstants.h"

VYR_REGISTER(TrailSkin, Quad);

TrailSkin::TrailSkin(int32_t _numKnots)
    : VertexPairQuad(_numKnots)
    , numKnots(_numKnots)
{
}

void TrailSkin::setFromQuad(const Quad* quad)
{
    refQuad = quad;
    copyTextureFrom(*quad);
    resetPairs(uvTop, uvBottom);
    vertexBuffer.upload();
}

void TrailSkin::build(float fromDistance, float toDistance, float minDistance, float maxDistance)
{
    const float refHeight = refQuad->height;
    V3 first;
    for (int32_t i = 0; i < numKnots; ++i) {
        const float t = chainFraction(i, numKnots);
        // Taper 0 keeps the width constant; taper 0.5 gives half the width at both ends and the
        // full width in the middle.
        float w = (std::sin(kPi * t) * taper + 1 - taper) * refHeight * widthScale;
        const float u = bTileByLength ? path->totalLength / refQuad->width * t : uvLeft + (uvRight - uvLeft) * t;
        setPairU(i, u + uScroll);
        // Knots beyond the limits collapse onto the limit instead of being dropped, so the knot
        // count stays fixed.
        const float d = std::min(std::max(fromDistance + (toDistance - fromDistance) * t, minDistance), maxDistance);
        if (fadeLength > 0) {
            w *= std::clamp((d - minDistance) / (refHeight * fadeLength), 0.0f, 1.0f);
        }
        float heading = 0;
        V3 p = path->evaluate(d, &heading, true, true);
        if (i == 0) {
            first = p;
        }
        p -= first;
        const V3 normal(std::cos(heading + kPi / 2), std::sin(heading + kPi / 2), 0);
        // offCenter 0.5 puts half the width on each side; 1 puts all of it on the A side.
        placePair(i, p + normal * (offCenter * w), p - normal * ((1 - offCenter) * w));
    }
    vertexBuffer.upload();
}

V3 TrailSkin::getBoundsCorner()
{
    const Vertex& last = vertexB(numKnots - 1);
    return {last.x, last.y, last.z};
}
