#pragma once
#include "cutscenes/Cutscene.h"

// The villain's battleship shows up in front of the sun.
class CutscenePlanetEarthDone4 : public Cutscene {
public:
    CutscenePlanetEarthDone4();

    void tickContents(double now, double dt) override;

    CutsceneActor* villain = nullptr;
};
