#pragma once
#include "media/Renderable.h"

class Texture;

// An egg breaking: the frames of its sheet played once at a random rate (0.75 to 1.5 per second); the last
// frame shows in the tick the effect removes itself.
class EggBreakEffect : public Renderable {
public:
    EggBreakEffect(float x, float y, float z);

    void tick(double time, double dt) override;

    Texture* sheet = nullptr;
    float progress = 0;
    float rate = 0;
};
