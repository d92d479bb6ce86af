#pragma once
#include "cutscenes/Cutscene.h"

// The opening: the search for the home solar system on the galaxy picture, marked by pointer bubbles.
class CutsceneIntro1 : public Cutscene {
public:
    CutsceneIntro1();

    void tickContents(double now, double dt) override;

private:
    // A bubble marking a spot of the galaxy picture, measured from the screen's lower left corner.
    void pointerBubble(float x, float y, int32_t textId, double seconds);
};
