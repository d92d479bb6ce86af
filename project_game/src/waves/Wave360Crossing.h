#pragma once
#include <cstdint>

#include "waves/Wave.h"

// Thirty chicks and chicken saucers cross the screen one after another along random straight lines from every
// direction but straight up, each removed at the far side; danger banners mark the lower corners.
class Wave360Crossing : public Wave {
    VYR_CLASS(Wave360Crossing)
public:
    static constexpr int32_t kCrossers = 30;

    Wave360Crossing();
    void local_showIntro() override;
    void local_createWave() override;
};
