#pragma once
#include "media/Renderable.h"

// A frond that sways around its cave plant in a squashed figure: flatter on the plant's left, fuller on its
// right. It rides on the plant's transform.
class CavePlantFrond : public Renderable {
    VYR_CLASS(CavePlantFrond)
public:
    CavePlantFrond(Renderable* _owner, UColor colour);

    void tick(double time, double dt) override;

    Renderable* owner = nullptr;
    float radius = 0;
    float phaseA = 0;
    float phaseB = 0;
    float speed = 0;
};
