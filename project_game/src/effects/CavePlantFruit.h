#pragma once
#include <cstdint>

#include "media/Renderable.h"

// A fruit hanging about a cave plant ("cavePlant:5", tinted): it drifts round the plant on a small orbit of
// its own size and phases, so the fruits of one plant never move in step.
class CavePlantFruit : public Renderable {
    VYR_CLASS(CavePlantFruit)
public:
    // The plant outlives its fruits: they are held in its own container.
    CavePlantFruit(const Renderable& plant, uint32_t colour);

    void tick(double time, double dt) override;

    const Renderable& plant;
    float orbitRadius = 10;
    // The phases of the sideways and the upward swing (radians) and their rates (radians per second).
    float phaseX = 0;
    float phaseY = 0;
    float rateX = 1;
    float rateY = 1;
};
