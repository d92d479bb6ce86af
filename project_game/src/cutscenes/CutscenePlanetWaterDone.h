#pragma once
#include "cutscenes/Cutscene.h"

// The departure from the cleared water planet.
class CutscenePlanetWaterDone : public Cutscene {
public:
    CutscenePlanetWaterDone();

    void tickContents(double now, double dt) override;
};
