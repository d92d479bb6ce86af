#pragma once
#include "cutscenes/Cutscene.h"

// The departure from the cleared cave planet.
class CutscenePlanetCaveDone : public Cutscene {
public:
    CutscenePlanetCaveDone();

    void tickContents(double now, double dt) override;
};
