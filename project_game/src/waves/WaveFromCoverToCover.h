#pragma once
#include <cstdint>

#include "waves/Wave.h"

class Enemy;
class Formation;
class Navigator;

// Forty enemies hover on one side of the screen behind curved walls of barriers and dash across to the cover
// on the other side, again and again, sixteen of them at a time.
class WaveFromCoverToCover : public Wave {
    VYR_CLASS(WaveFromCoverToCover)
public:
    WaveFromCoverToCover();
    void local_createWave() override;

private:
    static void buildWall(Formation& formation, int32_t side, int32_t wall);
    // The enemy of pair number m: chicks, then chickens, pilots and metal chickens.
    static Enemy* makeRunner(int32_t m);
    static void queueRuns(Navigator& navigator, float sigma);
};
