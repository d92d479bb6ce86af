#pragma once
#include "cutscenes/Cutscene.h"

// The return to the fortune teller with the artifacts.
class CutsceneFortuneTellerReturn : public Cutscene {
public:
    CutsceneFortuneTellerReturn();

    void tickContents(double now, double dt) override;
    void speak(const Line& line) override;
};
