#pragma once
#include <cstdint>

#include "effects/BallisticPiece.h"

// A spinning, tinted crystal shard that shrinks from full size to nothing over one effect second.
class CrystalPiece : public BallisticPiece {
    VYR_CLASS(CrystalPiece)
public:
    CrystalPiece(Skin* skin, float x, float y, float z, float angle, float speed, float scale, uint32_t colour,
                 double rate, double advance);

    float spin = 0;

protected:
    float currentScale() override;
    void turn(double time, double dt) override;
};
