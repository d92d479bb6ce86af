#pragma once
#include <cstdint>

#include "core/V3.h"
#include "media/Quad.h"

// A quad whose vertex array is a chain of vertex pairs drawn as one triangle strip: pair i holds vertex 2i
// (the A edge) and vertex 2i + 1 (the B edge). Texture changes only measure the texture rectangle; the
// subclasses lay out the pairs themselves. It shares their code only: each stands in the class registry as a Quad of
// its own.
class VertexPairQuad : public Quad {
public:
    explicit VertexPairQuad(int32_t pairs = 2);

    // Width and height of the texture rectangle, without touching the vertices.
    void updateSizeFromTexture() override;

    int32_t pairCount() const { return vertexBuffer.vertices / 2; }
    Vertex& vertexA(int32_t pair) { return vertexBuffer.pVertices[static_cast<size_t>(2 * pair)]; }
    Vertex& vertexB(int32_t pair) { return vertexBuffer.pVertices[static_cast<size_t>(2 * pair + 1)]; }
    // Every pair at the origin in white, with v = vA on the A edge and vB on the B edge.
    void resetPairs(float vA, float vB);
    // Positions of one pair, keeping colours and texture coordinates.
    void placePair(int32_t pair, const V3& a, const V3& b);
    // The same u on both vertices of a pair.
    void setPairU(int32_t pair, float u);
    // t of pair i in a chain of n: i / (n - 1), 0 for a single pair.
    static float chainFraction(int32_t i, int32_t n);
};
