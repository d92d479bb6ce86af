#pragma once
#include "cutscenes/CutscenePlanet.h"

// The departure from the cleared water planet.
class CutscenePlanetWaterDone : public CutscenePlanet {
public:
    CutscenePlanetWaterDone();
};
