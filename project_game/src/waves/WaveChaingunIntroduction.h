#pragma once
#include <cstdint>

#include "waves/Wave.h"

class Formation;

// A chaingun turret is carried down to a quarter of the height above the centre and fires bursts at the
// players, while three chains of eight chicks and chickens stream for ever along three shallow looping V's,
// the middle one the other way.
class WaveChaingunIntroduction : public Wave {
    VYR_CLASS(WaveChaingunIntroduction)
public:
    static constexpr int32_t kChains = 3;
    static constexpr int32_t kChainLength = 8;

    WaveChaingunIntroduction();
    void local_createWave() override;

private:
    static void buildChain(Formation& formation, int32_t k);
};
