#pragma once
#include <cstdint>

#include "core/VyrBase.h"

struct VasePolypDefinition;

// Makes a plant of the scenery convulse a set number of times, with a pause between and a sound each time.
// It is presentation only: the convulsions are made on clients (once per machine that shows the game).
class AnimatorVasePolyp : public VyrBase {
    VYR_CLASS(AnimatorVasePolyp)
public:
    // Keeps the definition and waits its initial delay before the first convulsion.
    void setDefinition(const VasePolypDefinition* newDefinition);

    void tick(double time, double dt) override;
    // The wait and the convulsions made; the definition belongs to the level and is set on each peer.
    void netReplicate(Packet& packet) override;

    const VasePolypDefinition* definition = nullptr;
    int32_t convulsionsDone = 0;
    double timeLeft = 0;

private:
    void convulse();
};
