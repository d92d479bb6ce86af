#pragma once
#include <cstdint>

#include "enemies/BarrierBase.h"

class Texture;

// A barrier whose skin steps through the frames of a sheet as it takes damage, three stages in all.
class Barrier : public BarrierBase {
    VYR_CLASS(Barrier)
public:
    Barrier();

    // The frame that shows stage 0.
    int32_t firstStageFrame = 0;
    Texture* stageSheet = nullptr;

protected:
    Skin* stageFrame() const override;
    void deathBurst(const V3& at, float s) override;
};
