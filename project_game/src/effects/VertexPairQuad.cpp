/*
 * Gives subclasses the steps to fill a strip of vertex pairs: resetPairs writes whole vertices,
 * while placePair and setPairU change only positions or u. None of them uploads the buffer, so the
 * caller does that after its last change.
 */
#include "effects/VertexPairQuad.h"

#include <cmath>

#include "media/Texture.h"

VertexPairQuad::VertexPairQuad(int32_t pairs)
{
    vertexBuffer.resize(2 * pairs);
}

void VertexPairQuad::updateSizeFromTexture()
{
    width = (uvRight - uvLeft) * static_cast<float>(pTexture->width);
    // The height comes out positive whichever of the two v values is larger.
    height = std::fabs(uvTop - uvBottom) * static_cast<float>(pTexture->height);
}

void VertexPairQuad::resetPairs(float vA, float vB)
{
    for (int32_t i = 0; i < pairCount(); ++i) {
        vertexA(i) = {0, 0, 0, 0xFFFFFFFF, 0, vA};
        vertexB(i) = {0, 0, 0, 0xFFFFFFFF, 0, vB};
    }
}

void VertexPairQuad::placePair(int32_t pair, const V3& a, const V3& b)
{
    Vertex& va = vertexA(pair);
    Vertex& vb = vertexB(pair);
    va.x = a.x;
    va.y = a.y;
    va.z = a.z;
    vb.x = b.x;
    vb.y = b.y;
    vb.z = b.z;
}

void VertexPairQuad::setPairU(int32_t pair, float u)
{
    vertexA(pair).u = u;
    vertexB(pair).u = u;
}

float VertexPairQuad::chainFraction(int32_t i, int32_t n)
{
    // The guard avoids dividing by zero.
    return n > 1 ? static_cast<float>(i) / static_cast<float>(n - 1) : 0.0f;
}
