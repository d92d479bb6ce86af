#pragma once
#include "cutscenes/CutscenePlanet.h"

// The arrival at the storm planet: the ship flies in from the right, the crew talks, then it dives in.
class CutscenePlanetStormArrive : public CutscenePlanet {
public:
    CutscenePlanetStormArrive();
};
