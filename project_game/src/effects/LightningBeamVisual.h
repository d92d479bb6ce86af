#pragma once
#include "effects/ArcBeamVisual.h"

// The lightning gun's beam: a jittering arc of seven knots whose texture jumps every frame.
class LightningBeamVisual : public ArcBeamVisual {
public:
    LightningBeamVisual();

protected:
    float scrollAt(double time) override;
};
