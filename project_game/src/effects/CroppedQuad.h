#pragma once
#include "media/Quad.h"

// A sprite that shows only part of a reference sprite: its edges move in from the reference's edges, the
// texture coordinates with them, so the visible part keeps its place and scale. Anchored at its right-hand
// middle (the muzzle end of a barrel, the head of a bullet).
class CroppedQuad : public Quad {
    VYR_CLASS(CroppedQuad)
public:
    CroppedQuad() = default;

    // The reference's texture and texture rectangle, anchored at code 6.
    void setFromQuad(const Quad* quad);
    // Left edge in by `from`, right edge in by `to`, in units of the reference's width.
    void cropX(float from, float to);
    // Top edge down by `from`, bottom edge up by `to`, in units of the reference's height.
    void cropY(float from, float to);

    const Quad* reference = nullptr;

private:
    // Both edges across one axis moved in from the reference's edges, positions and texture together.
    void crop(bool alongX, float from, float to);
};
