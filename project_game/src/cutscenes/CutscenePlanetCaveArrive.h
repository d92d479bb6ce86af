#pragma once
#include "cutscenes/CutscenePlanet.h"

// The arrival at the cave planet: the ship flies in from the right, the crew talks, then it dives in.
class CutscenePlanetCaveArrive : public CutscenePlanet {
public:
    CutscenePlanetCaveArrive();
};
