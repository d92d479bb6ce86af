#pragma once
#include "core/InterpolatedValue.h"

class CutsceneActor;
class Renderable;
class Texture;
class VyrBase;

// The giant fan in front of the earth in the ending scenes: the planet, the turning fan over it and a glowing
// overlay. The fan turns at its speed (which the scene eases up and down) and the overlay shows by its opacity.
class EarthFan {
public:
    // The planet, the fan and the overlay appended to the layer; the planet at the point.
    EarthFan(VyrBase* layer, float x, float y);

    // Before the scene's blocks: the fan's frame and the overlay's alpha, the fan turning by at most half its
    // speed in a frame however long the frame is.
    void spin(double now, double dt);
    // After the scene's children: the fan and the overlay follow the planet.
    void follow();

    Texture* sheet = nullptr;
    CutsceneActor* planet = nullptr;
    Renderable* fan = nullptr;
    Renderable* overlay = nullptr;
    InterpolatedValue speed{InterpolationCurve::Linear, 0.125f, false};
    InterpolatedValue opacity{InterpolationCurve::Linear, 0.25f, false};
    float phase = 0;
};
