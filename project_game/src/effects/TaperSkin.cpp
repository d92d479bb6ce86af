/*
 * Holds a grid of knots and copies it into the vertex buffer as separate strips. setFromQuad comes
 * first, as it supplies the texture, refQuad and each row's v; build then sets positions and u for
 * a length and two widths, and can be repeated. Inner knot rows are stored twice, as the bottom of
 * one strip and the top of the next.
 */
#include "effects/TaperSkin.h"

#include <algorithm>

#include "media/Renderable.h"
#include "media/Texture.h"

VYR_REGISTER(TaperSkin, Quad);

// 4 by 2 cells give 15 knots but 2 * 5 = 10 pairs. Both counts must be at least 1, since they are
// used as divisors.
TaperSkin::TaperSkin(int32_t _segmentsX, int32_t _segmentsY)
    : VertexPairQuad(_segmentsY * (_segmentsX + 1))
    , knots(static_cast<size_t>((_segmentsX + 1) * (_segmentsY + 1)))
    , segmentsX(_segmentsX)
    , segmentsY(_segmentsY)
{
}

void TaperSkin::setFromQuad(const Quad* quad)
{
    // Only the pointer is kept, and build reads through it again, so the quad must outlive the
    // builds.
    refQuad = quad;
    copyTextureFrom(*quad);
    for (int32_t r = 0; r <= segmentsY; ++r) {
        const float v = uvTop + (uvBottom - uvTop) * static_cast<float>(r) / static_cast<float>(segmentsY);
        for (int32_t c = 0; c <= segmentsX; ++c) {
            knot(c, r).v = v;
            knot(c, r).color = 0xFFFFFFFF;
        }
    }
}

// Column 0 lies at the +x end and the last column at -x, the same order build uses.
std::vector<float> TaperSkin::columnUs(float length, float widthStart, float widthEnd) const
{
    const auto textureWidth = static_cast<float>(pTexture->width);
    const float refHeight =
        static_cast<float>((refQuad->sourceBottom - refQuad->sourceTop) / std::max(pTexture->scaleFactor, 1));
    float running = (length / 2 - refQuad->pixelOffsetX - texelOffset) / textureWidth;
    std::vector<float> us;
    for (int32_t c = 0; c <= segmentsX; ++c) {
        const float t = static_cast<float>(c) / static_cast<float>(segmentsX);
        const float x = length / 2 - length * t;
        const float w = widthEnd + (widthStart - widthEnd) * t;
        if (bKeepAspect) {
            us.push_back(running);
            // The step grows as the strip narrows: a column 10 long on a texture 100 wide, with
            // refHeight 20 and w 10, moves u by 0.2 instead of 0.1. w must not be 0 before the
            // last column.
            running -= (length / static_cast<float>(segmentsX) / textureWidth) / (w / refHeight);
        } else if (refQuad->pixelMapped) {
            us.push_back((x - refQuad->pixelOffsetX) / textureWidth);
        } else {
            us.push_back(uvRight + (uvLeft - uvRight) * t);
        }
    }
    return us;
}

void TaperSkin::build(float length, float widthStart, float widthEnd)
{
    width = length;
    height = std::max(widthStart, widthEnd);
    const std::vector<float> us = columnUs(length, widthStart, widthEnd);
    for (int32_t c = 0; c <= segmentsX; ++c) {
        const float t = static_cast<float>(c) / static_cast<float>(segmentsX);
        const float x = length / 2 - length * t;
        const float w = widthEnd + (widthStart - widthEnd) * t;
        for (int32_t r = 0; r <= segmentsY; ++r) {
            Vertex& k = knot(c, r);
            k.x = x;
            k.y = w / 2 - w * static_cast<float>(r) / static_cast<float>(segmentsY);
            k.z = 0;
            k.u = us[static_cast<size_t>(c)];
        }
    }
    for (int32_t r = 0; r < segmentsY; ++r) {
        for (int32_t c = 0; c <= segmentsX; ++c) {
            // Row r starts at this pair, which is the vertex offset r * stripVertices() that draw
            // uses.
            const int32_t pair = r * (segmentsX + 1) + c;
            vertexA(pair) = knot(c, r);
            vertexB(pair) = knot(c, r + 1);
        }
    }
    vertexBuffer.upload();
}

void TaperSkin::draw(Renderable* owner)
{
    vertexBuffer.pVertices[0].color = owner->color;
    for (int32_t r = 0; r < segmentsY; ++r) {
        vertexBuffer.draw(pTexture, VertexBuffer::TRIANGLESTRIP, r * stripVertices(), stripVertices());
    }
}
