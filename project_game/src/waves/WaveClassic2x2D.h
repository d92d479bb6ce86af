#pragma once
#include <cstdint>

#include "waves/WaveVariantZoom.h"

class Enemy;
class Formation;

// Squares of four enemies that rise from below the screen, each corner from further out, into their place and
// then turn about their centres a quarter turn a second, resting after each full turn. The first use has 4 x 2
// squares of two chickens and two chicks; the second 6 x 3 squares of two metal chickens and two barriers, seen
// from further out.
class WaveClassic2x2D : public WaveVariantZoom {
    VYR_CLASS(WaveClassic2x2D)
public:
    WaveClassic2x2D();
    void local_createWave() override;

private:
    // The enemy of corner `corner` of the square in column `column`, in the object layer.
    Enemy* makeCorner(Formation& formation, int32_t column, int32_t corner) const;
};
