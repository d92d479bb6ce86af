#pragma once
#include "media/Renderable.h"

// A spark ("spark:0") that flies straight along its heading at a steady speed, in the camera's own frame, and
// goes once it has left the top of the screen.
class SparkSprite : public Renderable {
    VYR_CLASS(SparkSprite)
public:
    SparkSprite(const V3& at, UColor colour, float heading, float speed);

    void tick(double time, double dt) override;

    V3 velocity;
};
