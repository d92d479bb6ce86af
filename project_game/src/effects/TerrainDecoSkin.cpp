/*
 * Builds a textured band along a run of terrain columns and draws only the part near the camera.
 * build sizes the grid and calls buildColumn from the first column to the last; draw asks
 * visibleColumns for a range and issues one strip per row of cells. Both read the settings through
 * owner, which must outlive the skin, and the column count there has to match the last build when
 * draw runs.
 */
#include "effects/TerrainDecoSkin.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "effects/TerrainDecoSettings.h"
#include "effects/TerrainEdges.h"
#include "media/Camera.h"
#include "media/Quad.h"
#include "media/Renderable.h"
#include "media/Texture.h"
#include "core/MathConstants.h"

namespace {
// Columns drawn beyond those under the camera on either side.
constexpr int32_t kMargin = 9;
// Bands shorter than this are always drawn whole.
constexpr int32_t kCulledColumns = 8;

} // namespace

TerrainDecoSkin::TerrainDecoSkin(const TerrainDecoSettings* _owner)
    : owner(_owner)
{
}

// Gives column i of n its thickness factor. Growing follows a quarter sine from 0 to 1, shrinking
// one from 1 to 0, and both together a half sine that is 0 at either end. An ease replaces that
// value within its quarter of the band instead of multiplying it.
float TerrainDecoSkin::profile(int32_t i, int32_t n) const
{
    using S = TerrainDecoSettings;
    const int32_t flags = owner->skinFlags;
    const float t = n > 1 ? static_cast<float>(i) / static_cast<float>(n - 1) : 0.0f;
    float f = 1;
    if ((flags & S::PROFILE_GROW) != 0 && (flags & S::PROFILE_SHRINK) != 0) {
        f = std::sin(kPi * t);
    } else if ((flags & S::PROFILE_GROW) != 0) {
        f = std::sin(kPi / 2 * t);
    } else if ((flags & S::PROFILE_SHRINK) != 0) {
        f = std::sin(kPi / 2 * t + kPi / 2);
    }
    // 20 columns give a quarter of 5: column 0 gets 0 and column 4 gets 1 - 0.2 * 0.2 = 0.96.
    // Below 4 columns the quarter is 0 and the division is not reached.
    const int32_t quarter = n / 4;
    if ((flags & S::EASE_IN) != 0 && i < quarter) {
        const float e = 1 - static_cast<float>(i) / static_cast<float>(quarter);
        f = 1 - e * e;
    }
    // For 20 columns k is 14, so column 15 gets 0.96 and column 19 gets 0. The divisor below
    // equals the quarter, and with a quarter of 0 no column lies past k.
    const int32_t k = n - quarter - 1;
    if ((flags & S::EASE_OUT) != 0 && i > k) {
        const float e = static_cast<float>(i - k) / static_cast<float>(n - 1 - k);
        f = 1 - e * e;
    }
    return f;
}

void TerrainDecoSkin::build()
{
    init(owner->skinSegmentsX, owner->skinSegmentsY);
    setFromQuad(owner->pSkinRefQuad, false, false, false);
    float baseHeight = 0;
    for (int32_t i = 0; i < knotsX; ++i) {
        buildColumn(i, baseHeight);
    }
    updateVertexBuffer();
    width = height = knots.back().x;
    center = V3(width / 2, 0, 0);
}

void TerrainDecoSkin::buildColumn(int32_t i, float& baseHeight)
{
    using S = TerrainDecoSettings;
    const TerrainDecoSettings& o = *owner;
    const TerrainEdges& terrain = *o.pTerrain;
    const int32_t flags = o.skinFlags;
    const int32_t seg = o.skinStartingSegmentX + i;
    // Columns beyond either end of the terrain repeat its nearest point, while x and u keep
    // advancing.
    const int32_t s = std::clamp(seg, 0, terrain.pointCount() - 1);
    const int32_t edge = (flags & S::FOLLOW_EDGE_1) != 0 ? 1 : 0;
    const float h = terrain.edgeHeight(edge, s);
    const V3 normal = (flags & S::KEEP_UP_NORMAL) != 0 ? V3(0, 1, 0) : terrain.edgeNormal(edge, s);
    if (i == 0) {
        // The first column's height becomes the band's zero level, so column 0 has to be built
        // before the others.
        baseHeight = h;
    }
    const auto segmentWidth = static_cast<float>(terrain.segmentWidth());
    const float textureWidth = static_cast<float>(o.pSkinRefQuad->pTexture->width);
    // Counting from the terrain's start instead of the band's lets separate bands share one
    // texture phase. With segments 32 wide and a texture of 128 at scale 1, the picture repeats
    // every 4 columns.
    const float along = (flags & S::U_FROM_WORLD) != 0 ? static_cast<float>(seg) : static_cast<float>(i);
    float u = along * segmentWidth / textureWidth / o.skinTexScale.x;
    const bool flipV = (flags & S::FLIP_V) != 0;
    const float vBase = flipV ? texV0 : texV1;
    float vOuter = flipV ? texV1 : texV0;
    const float f = profile(i, knotsX);
    const float T = o.skinTexScale.y * o.pSkinRefQuad->height;
    float d = f * T;
    if ((flags & S::TERRAIN_THICKNESS) != 0) {
        // Replaces the profile's thickness; f then acts only on the nudge.
        d = terrain.edgeHeight(0, s) - terrain.edgeHeight(1, s);
    }
    if ((flags & S::NEGATE_THICKNESS) != 0) {
        d = -d;
    }
    if ((flags & S::V_FOLLOWS_THICKNESS) != 0) {
        // Keeps the texture's scale instead of squeezing it into a thin band: a d of half T moves
        // v by 0.5 from the base.
        vOuter = flipV ? vBase - d / T : vBase + d / T;
    }
    const V3 base(segmentWidth * static_cast<float>(i), h - baseHeight, 0);
    V3 p = base + normal * (f * o.skinNudge.y + o.skinNudgeAbs.y);
    V3 q = p + normal * d;
    if (!o.bFlat) {
        p.z = -std::fabs(d) * o.zSlantRoot;
        q.z = -std::fabs(d) * o.zSlantLeaf;
    }
    Vertex outer{q.x, q.y, q.z, 0, u, vOuter};
    Vertex inner{p.x, p.y, p.z, 0, u, vBase};
    if ((flags & S::SWAP_UV) != 0) {
        std::swap(outer.u, outer.v);
        std::swap(inner.u, inner.v);
    }
    setColumnVertices(i, outer, inner);
    if ((flags & S::BEVEL) != 0 && !o.bFlat) {
        for (int32_t r = 0; r < knotsY; ++r) {
            const float k = static_cast<float>(r) / static_cast<float>(knotsY - 1);
            // The sine runs from 45 to 135 degrees, so the offset is 0 at both edges and largest
            // in the middle, about 0.29 of the thickness. It adds to the slant already in z, and
            // needs at least two knot rows.
            knot(i, r).z += (std::sin(k * kPi / 2 + kPi / 4) - std::sin(kPi / 4)) * std::fabs(d);
        }
    }
}

void TerrainDecoSkin::visibleColumns(int32_t& first, int32_t& last) const
{
    first = 0;
    last = owner->skinSegmentsX - 1;
    if (owner->skinSegmentsX < kCulledColumns || Camera::active == nullptr) {
        return;
    }
    const Camera::Rect view = Camera::active->getVisibleRect(0);
    int32_t lo = 999999;
    int32_t hi = -1;
    for (const V3& corner : {V3(view.left, view.top, 0), V3(view.right, view.top, 0), V3(view.left, view.bottom, 0),
                             V3(view.right, view.bottom, 0)}) {
        const int32_t segment = owner->pTerrain->segmentCoordinate(corner);
        lo = std::min(lo, segment);
        hi = std::max(hi, segment);
    }
    // With segments 30 to 50 in view, a band of 100 columns starting at 20 draws columns 1 to 39.
    // A band starting at 200 gets last = -141, below first, and draw skips it.
    first = std::max(0, lo - owner->skinStartingSegmentX - kMargin);
    last = std::min(owner->skinSegmentsX - 1, hi - owner->skinStartingSegmentX + kMargin);
}

void TerrainDecoSkin::draw(Renderable* renderable)
{
    if (vertexBuffer.vertices < 1) {
        return;
    }
    vertexBuffer.pVertices[0].color = renderable->color;
    int32_t first = 0;
    int32_t last = 0;
    visibleColumns(first, last);
    if (last < first) {
        return;
    }
    for (int32_t r = 0; r < cellsY; ++r) {
        // Each column is one vertex pair: columns 1 to 39 take 78 vertices, starting at vertex 2
        // in row 0.
        vertexBuffer.draw(texture, VertexBuffer::TRIANGLESTRIP, 2 * (first + r * knotsX), 2 * (last - first) + 2);
    }
}
