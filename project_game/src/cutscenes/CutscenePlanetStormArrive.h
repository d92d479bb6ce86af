#pragma once
#include "cutscenes/Cutscene.h"

// The arrival at the storm planet: the ship flies in from the right, the crew talks, then it dives in.
class CutscenePlanetStormArrive : public Cutscene {
public:
    CutscenePlanetStormArrive();

    void tickContents(double now, double dt) override;
};
