#pragma once
#include "effects/BallisticPiece.h"

// A falling piece that tumbles at a steady random speed and never shrinks.
class TumblingPiece : public BallisticPiece {
    VYR_CLASS(TumblingPiece)
public:
    TumblingPiece(Skin* skin, float x, float y, float z, float angle, float speed, float scale, double rate,
                  double advance);

    float spin = 0;

protected:
    float currentScale() override { return baseScale; }
    void turn(double time, double dt) override;
};
