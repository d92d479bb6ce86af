#pragma once
#include "base/GameObject.h"
#include "effects/ExhaustTrail.h"

class Texture;

// The super missile: launched from the ship, it speeds up towards the centre of the world trailing its exhaust
// and goes off in a super weapon's blast within 64 units of it.
class SuperMissile : public GameObject {
    VYR_CLASS(SuperMissile)
public:
    // The blast comes within this distance of the world's centre (squared).
    static constexpr float kBlastReachSquared = 4096.0f;

    SuperMissile();

    void tick(double time, double dt) override;
    void render() override;
    void netReplicate(Packet& packet) override;

    void local_construct(PlayerInfo* owner, const V3& at);
    void local_explode();
    // Replicated: the owner and the launch point (z is not sent).
    void construct(PlayerInfo* owner, const V3& at);
    // Replicated: the blast with its smoke.
    void explode();

    float acceleration = 150.0f;
    ExhaustTrail trail{20};
    Texture* sheet = nullptr;
    float phase = 0;
    float speed = 25.0f;

private:
    void clientTick(double time, double dt);
};
