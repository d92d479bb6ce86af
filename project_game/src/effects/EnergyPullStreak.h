#pragma once
#include "core/V3.h"
#include "media/Renderable.h"

// A streak that falls into a centre from `distance` along `angle`: its head arrives in 0.25 s and its tail
// 0.25 s later, when the streak removes itself. The head sprite rides on the streak's transform.
class EnergyPullStreak : public Renderable {
    VYR_CLASS(EnergyPullStreak)
public:
    EnergyPullStreak(Skin* streakSkin, Skin* headSkin, UColor colourA, UColor colourB, float centreX, float centreY,
                     float centreZ, float _distance, float _angle);

    void tick(double time, double dt) override;
    // The streak, then its head.
    void render() override;

    V3 centre;
    float angle = 0;
    float distance = 0;
    Renderable head;
};
