#pragma once
#include "effects/ArcBeamVisual.h"

class Texture;

// The plasma gun's beam: a swaying arc of sixteen knots, smooth or noisy as the outlet asks, its texture
// streaming away from the outlet. It keeps straight whatever bow it is given.
class PlasmaBeamVisual : public ArcBeamVisual {
public:
    PlasmaBeamVisual();

    void setLength(float length, float bow, bool noisy) override;

    Texture* smoothTexture = nullptr;
    Texture* noisyTexture = nullptr;

protected:
    float scrollAt(double time) override;
};
