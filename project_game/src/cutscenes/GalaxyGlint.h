#pragma once
#include "media/Renderable.h"

// A sparkle over the galaxy picture: it grows and shrinks once while turning by 5 radians, over 1 to 2 s,
// then removes itself.
class GalaxyGlint : public Renderable {
public:
    GalaxyGlint(float x, float y, float z);

    void tick(double time, double dt) override;

    float progress = 0;
    float rate = 0;
};
