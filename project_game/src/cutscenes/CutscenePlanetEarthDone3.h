#pragma once
#include <memory>

#include "cutscenes/Cutscene.h"
#include "cutscenes/EarthFan.h"
#include "effects/LoopedSoundHolder.h"

// The crew celebrates in the sunlight while the fan, its work done, runs down.
class CutscenePlanetEarthDone3 : public Cutscene {
public:
    CutscenePlanetEarthDone3();

    // The music switch, then the fan's loop.
    void onActivate(bool firstTime) override;
    void tickContents(double now, double dt) override;

    std::unique_ptr<EarthFan> fan;
    LoopedSoundHolder fanSound;
    LoopedSoundHolder stopSound;

private:
    void stopFan();
};
