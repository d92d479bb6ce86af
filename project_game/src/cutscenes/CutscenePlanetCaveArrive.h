#pragma once
#include "cutscenes/Cutscene.h"

// The arrival at the cave planet: the ship flies in from the right, the crew talks, then it dives in.
class CutscenePlanetCaveArrive : public Cutscene {
public:
    CutscenePlanetCaveArrive();

    void tickContents(double now, double dt) override;
};
