#pragma once
#include "waves/WaveBoss.h"

// The meetings with the ship boss: the villain's music, and the view zoomed out twice so the ship fits at its
// edge. Shared code only, like its base.
class WaveBossHenterprise : public WaveBoss {
public:
    static constexpr int32_t kVillainMusic = 5;
    static constexpr float kZoom = 2.0f;

    void local_showIntro() override;
};
