#pragma once
#include <array>
#include <cstdint>

#include "waves/Wave.h"

class Enemy;
class HelperPath;

// Six concentric triangles: groups of one to six enemies come in one after another, and each enemy then circles
// its own triangle for ever, the even rings one way and the odd rings the other; the inner rings fill more
// slowly than the outer ones.
class WaveConcentricTriangles : public Wave {
    VYR_CLASS(WaveConcentricTriangles)
public:
    static constexpr int32_t kRings = 6;
    static constexpr int32_t kGroups = 32;

    WaveConcentricTriangles();
    void local_createWave() override;

private:
    static Enemy* makeRider(int32_t ring, int32_t frame);
};
