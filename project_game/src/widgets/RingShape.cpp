/*
 * Bends a rectangular picture into a round fan with a wavy rim. Loading a quad fixes the texture
 * coordinates and a base radius per direction but leaves every position at zero, so setRadius must
 * follow before anything shows.
 */
#include "widgets/RingShape.h"

#include <cmath>
#include <numbers>

#include "base/GlobalFunctions.h"
#include "media/Renderable.h"
#include "media/Texture.h"

namespace {

// One centre, the rim, and a repeat of the first rim vertex to close the fan.
constexpr int32_t kVertices = RingShape::kSegments + 2;

}  // namespace

RingShape::RingShape() { vertexBuffer.resize(kVertices); }

float RingShape::segmentAngle(int32_t i)
{
    return 2 * std::numbers::pi_v<float> * static_cast<float>(i) / kSegments;
}

void RingShape::setFromQuad(const Quad& quad)
{
    pTexture = quad.pTexture;
    sourceLeft = quad.sourceLeft;
    sourceTop = quad.sourceTop;
    sourceBottom = quad.sourceBottom;
    sourceRight = quad.sourceRight;
    uvLeft = quad.uvLeft;
    uvTop = quad.uvTop;
    uvRight = quad.uvRight;
    uvBottom = quad.uvBottom;
    width = quad.width;
    height = quad.height;
    const float cu = (uvLeft + uvRight) / 2;
    const float cv = (uvTop + uvBottom) / 2;
    const float halfWidth = std::fabs(uvRight - uvLeft) / 2;
    const float halfHeight = std::fabs(uvBottom - uvTop) / 2;
    Vertex* v = vertexBuffer.pVertices.get();
    v[0] = {0, 0, 0, 0xFFFFFFFF, cu, cv};
    for (int32_t i = 0; i < kSegments; ++i) {
        const float a = segmentAngle(i);
        const V3 edge = pointOnRectEdge(0, 0, 0, a, -halfWidth, halfHeight, halfWidth, -halfHeight);
        // Distance from the picture's centre to its edge in this direction, in texture
        // coordinates; setRadius turns it into a size with the texture's width.
        radial[static_cast<size_t>(i)] = std::hypot(edge.x, edge.y);
        // Texture v runs downward while world y runs upward.
        v[i + 1] = {0, 0, 0, 0xFFFFFFFF, cu + std::cos(a) * radial[static_cast<size_t>(i)],
                    cv - std::sin(a) * radial[static_cast<size_t>(i)]};
    }
    closeAndUpload();
}

void RingShape::setRadius(double phase)
{
    const auto textureWidth = static_cast<float>(pTexture ? pTexture->width : 0);
    const auto p = static_cast<float>(phase);
    Vertex* v = vertexBuffer.pVertices.get();
    for (int32_t i = 0; i < kSegments; ++i) {
        const float a = segmentAngle(i);
        // The factor stays between 0.625 and 1.375. Whole multiples of the angle make the waves
        // meet after a full turn. At phase 0 and angle 0, a radial of 0.5 and a width of 256 give
        // 1.375 * 128 = 176.
        const float r = (1 + 0.25f * std::cos(5 * a + p) + 0.125f * std::cos(16 * a + p)) *
                        radial[static_cast<size_t>(i)] * textureWidth;
        v[i + 1].x = std::cos(a) * r;
        v[i + 1].y = std::sin(a) * r;
        v[i + 1].z = 0;
    }
    closeAndUpload();
}

void RingShape::closeAndUpload()
{
    Vertex* v = vertexBuffer.pVertices.get();
    // Must be copied after each change of the rim, or a gap would open at the seam.
    v[kVertices - 1] = v[1];
    vertexBuffer.upload();
}

void RingShape::draw(Renderable* renderable)
{
    vertexBuffer.pVertices[0].color = renderable->color;
    vertexBuffer.draw(pTexture, VertexBuffer::TRIANGLEFAN, 0, kVertices);
}
