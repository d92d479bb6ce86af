#pragma once
#include "cutscenes/Cutscene.h"

class CutsceneActor;
class RingPulse;

// The battleship drifts past the sun, throwing out feathers while the sun darkens.
class CutsceneIntro4 : public Cutscene {
public:
    CutsceneIntro4();

    void tickContents(double now, double dt) override;

    RingPulse* ring = nullptr;
    VyrBase* featherLayer = nullptr;
    CutsceneActor* battleship = nullptr;
    double nextFeatherTime = 1.0;

private:
    // One to four feathers flung out from the battleship.
    void throwFeathers(double now);
};
