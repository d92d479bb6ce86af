#pragma once
#include "enemies/Barrier.h"

// The round barrier: heavy, worth much, often carrying a power-up; sparks and debris fly at each stage.
class BarrierSphere : public Barrier {
    VYR_CLASS(BarrierSphere)
public:
    BarrierSphere();

    void onDamageStageChanged() override;
};
