/*
 * Shapes one strip of vertex pairs into a linear taper. setFromQuad fixes the texture and the v of
 * both sides; buildWidths can then be repeated, as it rewrites only positions and u.
 */
#include "effects/TaperStripQuad.h"

#include <algorithm>

#include "media/Texture.h"

VYR_REGISTER(TaperStripQuad, Quad);

TaperStripQuad::TaperStripQuad(int32_t _segments)
    : VertexPairQuad(_segments)
    , segments(_segments)
{
}

void TaperStripQuad::setFromQuad(const Quad* quad)
{
    copyTextureFrom(*quad);
    resetPairs(uvTop, uvBottom);
}

void TaperStripQuad::buildWidths(float length, float widthA, float widthB)
{
    width = length;
    height = std::max(widthA, widthB);
    for (int32_t i = 0; i < segments; ++i) {
        const float t = chainFraction(i, segments);
        const float x = length / 2 - length * t;
        const float h = widthB / 2 + (widthA / 2 - widthB / 2) * t;
        placePair(i, V3(x, h, 0), V3(x, -h, 0));
        // When pixel mapped, x 128 on a texture 64 wide without offset gives u 2.
        setPairU(i, pixelMapped ? (x - pixelOffsetX) / static_cast<float>(pTexture->width)
                                : uvRight + (uvLeft - uvRight) * t);
    }
    vertexBuffer.upload();
}
