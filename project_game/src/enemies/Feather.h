#pragma once
#include <cstdint>

#include "objects/Enemy.h"

// A large drifting feather. Almost every shot bounces off it, pushing it along the shot and setting it
// spinning, and the first such shot knocks its coin out; only a bomb's blast or a blast without a damage kind
// destroys it. It goes once it has drifted out of view. Pushes are decided on the server and sent to the
// clients; between them every peer drifts it alike.
class Feather : public Enemy {
    VYR_CLASS(Feather)
public:
    // The largest coin kind a feather releases (0 for none).
    static constexpr int32_t kLargestCoin = 3;
    // The one damage kind that hurts a feather: a bomb's blast.
    static constexpr int32_t kBlastKind = 32;

    Feather();

    void tick(double time, double dt) override;
    void netReplicate(Packet& packet) override;
    void local_onZeroDamageTaken(GameObject* attacker, const V3& hitPosition) override;
    void local_onDeath(GameObject* attacker) override;

    // Replicated calls.
    void construct(const V3& at, float speed, float angle, float featherScale, int32_t coin);
    virtual void local_constructFeather(const V3& at, float speed, float angle, float featherScale, int32_t coin);
    // Clients only: the server's position, velocity, rotation and spin.
    void syncMotion(const V3& at, const V3& newVelocity, float angle, float rate);
    void local_syncMotion(const V3& at, const V3& newVelocity, float angle, float rate);

    V3 velocity;
    float spinRate = 0;
    int32_t coinKind = 0;

private:
    void server_removeWhenGone();
    void server_dropCoin();
    void server_push(GameObject* attacker, const V3& hitPosition);
};
