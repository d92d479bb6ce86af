#pragma once
#include <cstdint>

#include "waves/Wave.h"

class Enemy;

// A chain of twelve enemies roaming the view at random: saucers, pilots, chickens and chicks, three of each.
// Every member but the last sits in a bubble shield that lasts while the next member of the chain lives, so
// the chain has to be shot from its far end.
class WaveBubbleChain : public Wave {
    VYR_CLASS(WaveBubbleChain)
public:
    static constexpr int32_t kMembers = 12;

    WaveBubbleChain();
    void local_createWave() override;

    // The radius of the shield around the member at a place of the chain, fitted to its kind.
    static float shieldRadius(int32_t place);

private:
    // The member at a place of the chain, constructed and dressed for its kind.
    static Enemy* makeMember(int32_t place);
};
