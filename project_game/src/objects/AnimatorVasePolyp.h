#pragma once
#include <cstdint>

#include "base/LevelObjectLink.h"
#include "core/VyrBase.h"

class VasePolypSite;
struct VasePolypDefinition;

// Makes a plant of the scenery convulse a set number of times, with a pause between and a sound each time.
// It is presentation only: the convulsions are made on clients (once per machine that shows the game).
class AnimatorVasePolyp : public VyrBase {
    VYR_CLASS(AnimatorVasePolyp)
public:
    // Binds the animator to the level's polyp with the editor identity on every peer (replicated) and waits the
    // polyp's initial delay before the first convulsion.
    void setDefinition(int32_t editorUID);
    void local_setDefinition(int32_t editorUID);

    void tick(double time, double dt) override;
    // The polyp (its editor identity), the wait and the convulsions made.
    void netReplicate(Packet& packet) override;

    // The level's polyp, looked up again while the level is not there yet (a peer that joined before its
    // level was read); null when the level has none.
    VasePolypSite* site();

    LevelObjectLink definition{this, LevelObjectLink::LISTED};
    int32_t convulsionsDone = 0;
    double timeLeft = 0;

private:
    // Set by the bind until the polyp is found and its initial delay taken as the first wait.
    bool initialDelayPending = false;

    void convulse(const VasePolypDefinition& polyp);
};
