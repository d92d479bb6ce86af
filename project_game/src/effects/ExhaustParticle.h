#pragma once
#include <cstdint>

#include "media/Renderable.h"

// One puff of a ship's exhaust stream: it travels from its start point to its end point while its phase runs
// from 0 to 1, fading out on the way; its exhaust restarts it at the nozzle when the phase is used up.
class ExhaustParticle : public Renderable {
    VYR_CLASS(ExhaustParticle)
public:
    // Position and alpha for the current phase.
    void place();

    float phase = 0;
    uint8_t startAlpha = 0;
    V3 start;
    V3 end;
    float rate = 1.3f;
};
