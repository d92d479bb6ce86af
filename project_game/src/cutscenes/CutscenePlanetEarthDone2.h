#pragma once
#include "cutscenes/Cutscene.h"
#include "effects/LoopedSoundHolder.h"

// The fan blows the feathers away from the sun and the dark ring in front of it vanishes.
class CutscenePlanetEarthDone2 : public Cutscene {
public:
    CutscenePlanetEarthDone2();

    // The music switch, then the fan's loop.
    void onActivate(bool firstTime) override;
    void tickContents(double now, double dt) override;

    RingPulse* eclipse = nullptr;
    VyrBase* swarm = nullptr;
    LoopedSoundHolder fanSound;

private:
    void blowSwarmAway();
};
