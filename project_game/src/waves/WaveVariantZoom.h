#pragma once
#include "waves/Wave.h"

// A pattern that plays twice in the campaign and is seen from further out the second time: its intro is the
// usual one, then the zoom is 1.0 for the first use and 1.25 for the other. Shared code only: the patterns stand in
// the class registry as waves.
class WaveVariantZoom : public Wave {
public:
    static constexpr float kSecondUseZoom = 1.25f;

    void local_showIntro() override;
};
