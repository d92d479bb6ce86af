#pragma once
#include <cstdint>

#include "base/ObjectRef.h"
#include "waves/Wave.h"

class RingPulse;

// Twelve corn cobs in groups of three, four and five, one group after another, cross the view at random
// heights and bounce between its edges; while corn is in play two glows rise above the top edge like a sun,
// and they set again once the corn is gone.
class WaveCornSun : public Wave {
    VYR_CLASS(WaveCornSun)
public:
    // The wave's phases: built, corn in play, the sun setting, over.
    enum SunState : int32_t { SUN_WAITING = 0, SUN_RISEN = 1, SUN_SETTING = 2, SUN_DOWN = 3 };

    WaveCornSun();
    ~WaveCornSun() override;

    void tick(double time, double dt) override;
    void netReplicate(Packet& packet) override;
    void netPostReplicate() override;
    bool isFinished() override;
    void local_onStateChange() override;
    void local_createWave() override;

    // The red and the orange glow; made on clients only.
    ObjectRef<RingPulse> corona1{this};
    ObjectRef<RingPulse> corona2{this};

private:
    // Clients: the glows' size for the phase.
    float glowSize() const;
};
