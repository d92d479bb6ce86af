#pragma once
#include "cutscenes/CutscenePlanet.h"

// The arrival at the water planet: the ship flies in, the crew talks, then it dives into the planet.
class CutscenePlanetWaterArrive : public CutscenePlanet {
public:
    CutscenePlanetWaterArrive();
};
