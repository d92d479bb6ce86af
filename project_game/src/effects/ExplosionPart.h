#pragma once
#include "media/Renderable.h"

// A flame tongue that shoots out along its angle, stretching and shrinking back over its life, and curls
// downwards when thrown sideways (its turn rate is -cos of its start direction).
class ExplosionPart : public Renderable {
    VYR_CLASS(ExplosionPart)
public:
    ExplosionPart(Skin* skin, float x, float y, float z, float angle, float speed, float width, double rate);

    void tick(double time, double dt) override;

    double rate = 1;
    float width = 1;
    float speed = 0;
    float turn = 0;
    float length = 0;
};
