#pragma once
#include "cutscenes/Cutscene.h"

class RingPulse;

// A Sunday trip to the burger stand, until a black ring grows in front of the sun and the ship turns back.
class CutsceneIntro2 : public Cutscene {
public:
    CutsceneIntro2();

    void tickContents(double now, double dt) override;

    RingPulse* ring = nullptr;
};
