#pragma once
#include <memory>

#include "cutscenes/Cutscene.h"
#include "cutscenes/EarthFan.h"
#include "effects/LoopedSoundHolder.h"

// The device is assembled in front of the earth: a giant fan that starts up and turns ever faster.
class CutscenePlanetEarthDone1 : public Cutscene {
public:
    CutscenePlanetEarthDone1();

    void tickContents(double now, double dt) override;

    std::unique_ptr<EarthFan> fan;
    LoopedSoundHolder fanSound;
};
