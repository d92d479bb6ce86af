#pragma once
#include "cutscenes/Cutscene.h"

// A slow pan and zoom over a close-up of the villain's battleship.
class CutsceneIntro3 : public Cutscene {
public:
    CutsceneIntro3();

    void tickContents(double now, double dt) override;

    Renderable* closeUp = nullptr;
};
