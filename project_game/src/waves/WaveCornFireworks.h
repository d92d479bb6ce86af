#pragma once
#include <cstdint>

#include "waves/Wave.h"

// Twelve corn fireworks rise one after another from below the bottom edge to drawn points on the screen and
// burst there into popcorn; a danger banner marks the bottom edge they come from.
class WaveCornFireworks : public Wave {
    VYR_CLASS(WaveCornFireworks)
public:
    static constexpr int32_t kFireworks = 12;

    WaveCornFireworks();
    void local_showIntro() override;
    void local_createWave() override;
};
