#pragma once
#include <cstdint>

#include "effects/VertexPairQuad.h"

// A sprite strip whose thickness tapers linearly from one end to the other (widthB at +x, widthA at -x);
// with the tile flag the texture repeats along it at its own pixel size.
class TaperStripQuad : public VertexPairQuad {
    VYR_CLASS(TaperStripQuad)
public:
    explicit TaperStripQuad(int32_t _segments = 2);

    // Texture and rectangle from the frame; A vertices at the top of the rectangle, B at its bottom.
    void setFromQuad(const Quad* quad);
    void buildWidths(float length, float widthA, float widthB);

    int32_t segments = 0;
};
