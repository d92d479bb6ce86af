#pragma once
#include "cutscenes/Cutscene.h"

// The departure from the cleared storm planet.
class CutscenePlanetStormDone : public Cutscene {
public:
    CutscenePlanetStormDone();

    void tickContents(double now, double dt) override;
};
