#pragma once
#include "cutscenes/CutscenePlanet.h"

// The departure from the cleared storm planet.
class CutscenePlanetStormDone : public CutscenePlanet {
public:
    CutscenePlanetStormDone();
};
