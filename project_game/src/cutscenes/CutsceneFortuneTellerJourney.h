#pragma once
#include "cutscenes/Cutscene.h"

class RingPulse;

// Under a sun half covered by feathers the ship is sent off to the fortune teller, and leaves.
class CutsceneFortuneTellerJourney : public Cutscene {
public:
    CutsceneFortuneTellerJourney();

    void tickContents(double now, double dt) override;

    RingPulse* ring = nullptr;
};
