#pragma once
#include "cutscenes/Cutscene.h"

// The arrival at the water planet: the ship flies in, the crew talks, then it dives into the planet.
class CutscenePlanetWaterArrive : public Cutscene {
public:
    CutscenePlanetWaterArrive();

    void tickContents(double now, double dt) override;
};
