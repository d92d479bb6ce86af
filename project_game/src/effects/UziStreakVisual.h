#pragma once
#include "media/Renderable.h"

// An uzi shot: a streak from the muzzle to the target that shrinks away in 0.25 s, with a muzzle flare
// that is gone at 0.4 s.
class UziStreakVisual : public Renderable {
public:
    UziStreakVisual(float targetX, float targetY, float targetZ, float originX, float originY, float originZ);

    void tick(double time, double dt) override;
    // The streak, then its flare.
    void render() override;

    Renderable* flare = nullptr;
    float baseScale = 1;
};
