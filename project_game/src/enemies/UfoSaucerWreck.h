#pragma once
#include "objects/Enemy.h"

class Texture;

// What a dying saucer leaves: its empty shell hops off along the saucer's up axis, falls against the
// starfield's travel, spins, smokes and keeps the saucer's animation; it can be shot down for points and
// goes without a death once it leaves the view.
class UfoSaucerWreck : public Enemy {
    VYR_CLASS(UfoSaucerWreck)
public:
    static constexpr float kGravity = 256;
    static constexpr float kSpin = 6;

    UfoSaucerWreck();

    void tick(double time, double dt) override;
    void netReplicate(Packet& packet) override;
    void local_onDamageTaken(GameObject* attacker, const V3& hitPosition, bool killed) override;
    void local_onDeath(GameObject* attacker) override;

    // Replicated call.
    void construct(const V3& at, float angle, const V3& launch);
    virtual void local_constructWreck(const V3& at, float angle, const V3& launch);

    double smokeTimer = 0;
    double smokeInterval = 0.05;
    Texture* saucerSheet = nullptr;
    float framePhase = 0;
    V3 velocity;

private:
    // Server: a wreck out of view goes; true when it went.
    bool server_leaveWhenUnseen();
    void animate(double dt);
};
