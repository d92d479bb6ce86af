#pragma once
#include "enemies/Chick.h"

// A chick that tumbles as it floats: it flaps twice as fast and turns one radian per second from an angle of
// its own (each peer draws its own start).
class ChickTumble : public Chick {
    VYR_CLASS(ChickTumble)
public:
    ChickTumble();

    void tick(double time, double dt) override;

    float spinAngle = 0;
};
