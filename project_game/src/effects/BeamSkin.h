#pragma once
#include "media/Quad.h"

// A beam quad of any length whose texture repeats along it at its own pixel size and scrolls at a constant
// rate (texture widths per second).
class BeamSkin : public Quad {
    VYR_CLASS(BeamSkin)
public:
    BeamSkin() = default;
    BeamSkin(const Quad* _reference, float _scrollSpeed);

    // Width L, the reference's height; the scroll starts again from the tile offset.
    void setLength(float length);
    void tick(double time, double dt) override;

    float scrollSpeed = 0;
    const Quad* reference = nullptr;
};
