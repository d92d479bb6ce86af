/*
 * Rebuilds a textured strip along a curve up to a given distance, placing pairs of points on both
 * sides of the path and then uploading them.
 */
#include "cutscenes/MapRouteStrip.h"

#include <algorithm>
#include <cmath>

#include "base/EffectSupport.h"
#include "core/MathConstants.h"
#include "effects/BezierPath.h"
#include "effects/VertexPairQuad.h"
#include "media/Texture.h"

namespace {
constexpr float kRouteStep = 12;
}  // namespace

MapRouteStrip::MapRouteStrip()
{
    strip = new VertexPairQuad;
    strip->copyTextureFrom(*static_cast<Quad*>(findFrame(u"ladder:0")));
    setSkin(strip);
    bOwnsSkin = true;
}

void MapRouteStrip::build(const BezierPath& path, float distance)
{
    distance = std::max(distance, 0.0f);
    // Distance 30 gives 4 pairs, at 0, 12, 24 and 30. Distance 0 still gives 2 pairs, both at the
    // start, so the strip has no length.
    const auto pairs = static_cast<int32_t>(distance / kRouteStep + 2);
    const auto* frame = static_cast<const Quad*>(findFrame(u"ladder:0"));
    const float half = frame->width / 2;
    const auto textureWidth = static_cast<float>(frame->pTexture->width);
    strip->vertexBuffer.resize(2 * pairs);
    strip->resetPairs(0, frame->width / static_cast<float>(frame->pTexture->height));
    for (int32_t i = 0; i < pairs; ++i) {
        const float d = std::min(kRouteStep * static_cast<float>(i), distance);
        float heading = 0;
        const V3 p = path.evaluate(d, &heading);
        // A quarter turn from the heading points across the path: heading 0 gives (0, 1).
        const V3 left(std::cos(heading + kPi / 2), std::sin(heading + kPi / 2), 0);
        strip->placePair(i, p + left * half, p - left * half);
        // The texture follows the distance itself, so the pattern stays in place on the route
        // while the ribbon grows.
        strip->setPairU(i, d / textureWidth);
    }
    strip->vertexBuffer.upload();
}
