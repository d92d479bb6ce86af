#pragma once
#include "objects/Enemy.h"

class Texture;

// One ice cube of the ice boss: an enemy of its own that spirals in from afar to its place on one of the boss's
// layers over 8 s, fading in, then rides on that place (which the boss moves every tick). It can be hit only once
// it has arrived; it spins through its sheet at a rate of each peer's own.
class BossIceCube : public Enemy {
    VYR_CLASS(BossIceCube)
public:
    enum State : int32_t { STATE_FLY_IN = 1, STATE_ATTACHED = 2 };
    static constexpr int32_t kHealth = 1000;
    static constexpr double kFlyInSeconds = 8.0;

    BossIceCube();
    ~BossIceCube() override;

    void tick(double time, double dt) override;
    void netReplicate(Packet& packet) override;
    void onStateChange() override { local_onStateChange(); }
    void local_onStateChange() override;
    void local_onDeath(GameObject* attacker) override;

    // Replicated: the cube's place (x, y) on the boss's layer of the index, and its size.
    void construct(int32_t newLayerIndex, float x, float y, float size);
    void local_constructCube(int32_t newLayerIndex, float x, float y, float size);

    float layerX = 0;
    float layerY = 0;
    int32_t layerIndex = 0;
    // The world position of the cube's place, moved by the boss every tick.
    V3 anchor;
    Texture* spriteSheet = nullptr;
    float spinPhase = 0;
    float spinRate = 0;
    float orbitPhaseA = 0;
    double orbitPhaseB = 0;
    // Set on every peer by the cube's death, before the server takes it away.
    bool fallen = false;

private:
    void flyIn();
    void spin(double dt);
};
