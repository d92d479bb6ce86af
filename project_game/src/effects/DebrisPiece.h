#pragma once
#include <cstdint>

#include "effects/BallisticPiece.h"

class Texture;

// A falling piece of wreckage that plays through the frames of its sheet, forwards or backwards, and
// with `shrink` shrinks away between 1 and 1.5 of its (slightly randomised) life.
class DebrisPiece : public BallisticPiece {
    VYR_CLASS(DebrisPiece)
public:
    DebrisPiece(Texture* sheet, float x, float y, float z, float angle, float speed, float scale, bool shrink,
                double rate, double advance);

    Texture* sheet = nullptr;
    bool shrink = false;
    double shrinkRate = 1;
    float framePhase = 0;
    float frameSpeed = 0;

protected:
    float currentScale() override;
    void turn(double time, double dt) override;
};
