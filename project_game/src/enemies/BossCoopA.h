#pragma once
#include "enemies/BossCoop.h"

// The coop boss's fight: it stands where the level's navigation puts it and, starting 8 s after it was made,
// cycles six volleys of chicks, four of corn fireworks, eight of metal chickens and a force field until it dies.
class BossCoopA : public BossCoop {
    VYR_CLASS(BossCoopA)
public:
    enum Attack : int32_t {
        ATTACK_CHICKS = 0,
        ATTACK_METAL_CHICKENS = 1,
        ATTACK_FIREWORKS = 2,
        ATTACK_FORCE_FIELD = 3
    };
    enum State : int32_t { STATE_CHICKS = 1, STATE_METAL_CHICKENS = 2, STATE_FIREWORKS = 3, STATE_FORCE_FIELD = 4 };

    void netReplicate(Packet& packet) override;
    void onStateChange() override { local_onStateChange(); }
    void local_onStateChange() override;
    void local_construct() override;
    void local_attack(const V3& from, int32_t parameter) override;

    // How many times the current attack state has fired; replicated so a late joiner continues the volley.
    int32_t volleyCount = 0;
    // From the boss's position to its door, where the minions appear.
    V3 hatchOffset{10, 60, 0};

private:
    // One volley of the state's attack; after `volleys` of them the script pauses and moves on to `next`.
    void volley(int32_t kind, int32_t volleys, double spacing, int32_t next);
    void hatchChicks(const V3& door);
    void hatchMetalChickens(const V3& door);
    void launchFireworks();
    void forceField(const V3& from);
    // Where the game is shown: the door flashes, the coop squashes and the hatch is heard.
    void showHatch(const V3& from, const V3& door, uint32_t colour);
};
