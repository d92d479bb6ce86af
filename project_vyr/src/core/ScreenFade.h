#pragma once
#include "media/Renderable.h"

// A black cover over the whole screen: its level moves toward its target by 3 per second and stops there.
class ScreenFade : public Renderable {
public:
    static constexpr double kFadeRate = 3;

    void tick(double time, double dt) override;
    void render() override;

    float fadeLevel = 0;
    float fadeTarget = 0;
};
