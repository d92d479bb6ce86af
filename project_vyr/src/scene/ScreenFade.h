#pragma once
#include <cstdint>

#include "media/Renderable.h"

// The fade to and from black: rings of black that close from the centre outward as the level rises from
// 0 (clear) to 1 (black); the level moves toward its target by 3 per second. With the graphics detail
// option on, each ring has soft edges.
class ScreenFade : public Renderable {
public:
    static constexpr double kFadeRate = 3;

    void tick(double time, double dt) override;
    void render() override;

    float fadeLevel = 0;
    float fadeTarget = 0;

private:
    // One ring of the strip between two radii, from colour a at the first radius to colour b at the second.
    void drawRing(float from, float to, UColor a, UColor b, bool blend);
};
