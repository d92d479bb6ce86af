#pragma once
#include "cutscenes/Cutscene.h"

class RingPulse;

// The earth goes dark and the ship charges off.
class CutsceneIntro5 : public Cutscene {
public:
    CutsceneIntro5();

    void tickContents(double now, double dt) override;

    RingPulse* ring = nullptr;
    Renderable* earth = nullptr;
};
