#pragma once
#include "core/V3.h"
#include "media/Renderable.h"

class Texture;

// Energy gathering into a point: streaks fall into the centre at a growing rate (at most 50 at a time)
// while a flickering core grows; after the stop time everything fades, and the effect goes once faded with
// its last streak landed. A negative stop time gathers for ever.
class EnergyPullEffect : public Renderable {
    VYR_CLASS(EnergyPullEffect)
public:
    static constexpr int32_t kMaxStreaks = 50;

    EnergyPullEffect(float x, float y, float z, float _size, UColor _colourA, UColor _colourB, double _spawnGrowth,
                     double _fadeRate, double _stopTime);

    void tick(double time, double dt) override;
    // The core, the streaks, then the glow.
    void render() override;

    V3 centre;
    Renderable core;
    float size = 1;
    UColor colourA = 0xFFFFFFFF;
    UColor colourB = 0xFFFFFFFF;
    double spawnGrowth = 0;
    double fadeRate = 0;
    double stopTime = -1;
    Texture* streakSheet = nullptr;

private:
    void spawnStreak();
    // The glow's strength 0..1; also decides the removal once faded.
    float strength(double age);
};
