#pragma once
#include "waves/Wave.h"

// The pilot chickens' parade: a block of 8 x 4 pilots drops in from above into its places under eight column
// anchors and parades as one block along a closed loop around the centre.
class WavePilotIntroduction : public Wave {
    VYR_CLASS(WavePilotIntroduction)
public:
    static constexpr int32_t kColumns = 8;
    static constexpr int32_t kRows = 4;

    WavePilotIntroduction();
    void local_createWave() override;
};
