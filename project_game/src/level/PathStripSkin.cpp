/*
 * Lays a textured strip of vertex pairs along a level path. `setFromQuad` supplies the picture,
 * `applySettings` sizes the array and sets the texture coordinates, and `build` places the pairs
 * and uploads them. The array must match `deformSegments` before either loop runs, as both write
 * one pair for each knot.
 */
#include "level/PathStripSkin.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/MathConstants.h"
#include "level/EditorBezierPath.h"

VYR_REGISTER(PathStripSkin, Quad);

PathStripSkin::PathStripSkin(const EditorBezierPath* _path) : VertexPairQuad(8), path(_path) { build(); }

void PathStripSkin::setFromQuad(const Quad* quad)
{
    pRefQuad = quad;
    copyTextureFrom(*quad);
    // The knot count may have changed since the array was sized: a longer chain would be written past its end.
    applySettings();
}

void PathStripSkin::applySettings()
{
    vertexBuffer.resize(2 * deformSegments);
    if (pRefQuad != nullptr) {
        mapTexture();
    }
    build();
}

void PathStripSkin::mapTexture()
{
    resetPairs(uvTop, uvBottom);
    for (int32_t i = 0; i < deformSegments; ++i) {
        const float t = chainFraction(i, deformSegments);
        // Both mappings run backwards along the chain. One to one, a path 300 long with a picture
        // 100 wide goes from u = 3 down to 0; otherwise the picture is stretched once over the
        // path.
        setPairU(i, bSkinMap1to1 ? path->totalLength / pRefQuad->width * (1 - t) : uvRight + (uvLeft - uvRight) * t);
    }
}

void PathStripSkin::build()
{
    if (pRefQuad == nullptr) {
        return;
    }
    const float refHeight = pRefQuad->height;
    float maxX = 0;
    float maxY = 0;
    for (int32_t i = 0; i < deformSegments; ++i) {
        const float t = chainFraction(i, deformSegments);
        // With a bulge of 0.5 and a scale of 1, the factor is 0.5 at the ends and 1 in the middle;
        // with no bulge it is the scale throughout.
        const float f = (std::sin(kPi * t) * skinBulge + 1 - skinBulge) * skinThicknessScale;
        float heading = 0;
        const V3 p = path->evaluate(path->totalLength * t, &heading, false, false);
        const V3 normal(std::cos(heading + kPi / 2), std::sin(heading + kPi / 2), 0);
        // The off-centre share splits the thickness: 0.5 puts half on each side, 0 puts all of it
        // on the side against the normal.
        placePair(i, p + normal * (refHeight * f * skinOffcenter), p - normal * (refHeight * f * (1 - skinOffcenter)));
        maxX = std::max(maxX, std::fabs(p.x));
        maxY = std::max(maxY, std::fabs(p.y));
    }
    const float margin = skinThicknessScale * refHeight / 2;
    // The rectangle is symmetric about the origin: knots from x = -50 to 120 with a thickness of
    // 20 give 2 * (120 + 10) = 260.
    width = 2 * (maxX + margin);
    height = 2 * (maxY + margin);
    vertexBuffer.upload();
}

bool PathStripSkin::isPointInside(const V3& p)
{
    if (!Skin::isPointInside(p)) {
        return false;
    }
    const float reach = pRefQuad->height * skinThicknessScale / 2;
    for (int32_t i = 0; i < pairCount(); ++i) {
        const Vertex& a = vertexA(i);
        const Vertex& b = vertexB(i);
        const V3 middle((a.x + b.x) / 2, (a.y + b.y) / 2, (a.z + b.z) / 2);
        if ((p - middle).length() < reach) {
            return true;
        }
    }
    return false;
}
