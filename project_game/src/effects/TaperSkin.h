#pragma once
#include <cstdint>
#include <vector>

#include "effects/VertexPairQuad.h"

// A grid whose width changes linearly along its length (widthStart at the -x end, widthEnd at the +x end),
// drawn as one triangle strip per row of cells. With bKeepAspect the texture advances faster where the strip
// narrows, so texels keep their aspect.
class TaperSkin : public VertexPairQuad {
    VYR_CLASS(TaperSkin)
public:
    TaperSkin(int32_t _segmentsX = 1, int32_t _segmentsY = 1);

    // Texture and rectangle from the frame; each knot row gets its v, in white.
    void setFromQuad(const Quad* quad);
    void build(float length, float widthStart, float widthEnd);
    // The owner's colour as the tint, then one strip per row of cells.
    void draw(Renderable* owner) override;

    bool bKeepAspect = false;
    // With bKeepAspect: texels the texture is moved back along the strip, so a growing offset scrolls it.
    float texelOffset = 0;
    std::vector<Vertex> knots;
    int32_t segmentsX = 0;
    int32_t segmentsY = 0;
    const Quad* refQuad = nullptr;

private:
    Vertex& knot(int32_t column, int32_t row) { return knots[static_cast<size_t>(row * (segmentsX + 1) + column)]; }
    int32_t stripVertices() const { return 2 * (segmentsX + 1); }
    // u of every column, left to right.
    std::vector<float> columnUs(float length, float widthStart, float widthEnd) const;
};
