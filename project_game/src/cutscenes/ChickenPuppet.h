#pragma once
#include "core/V3.h"
#include "media/Renderable.h"

class Texture;

// A chicken that hops up and down once a second while stepping through its frames, around a base position
// that its scene may move (the approach fields are the scene's to drive).
class ChickenPuppet : public Renderable {
public:
    ChickenPuppet(float x, float y, float z);

    void tick(double time, double dt) override;

    V3 startPosition;
    V3 basePosition;
    double approachRate = 1.0;
    float approachProgress = 0;
    Texture* sheet = nullptr;
    float phase = 0;
};
