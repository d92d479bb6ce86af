#pragma once
#include "cutscenes/CutscenePlanet.h"

// The departure from the cleared cave planet.
class CutscenePlanetCaveDone : public CutscenePlanet {
public:
    CutscenePlanetCaveDone();
};
