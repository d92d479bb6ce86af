#pragma once

#include "core/ObjectLink.h"
#include "objects/Enemy.h"

struct WorldRect;

// A corn cob no weapon can hurt. It drifts across the view, bounces back from its edges and is shoved and set
// spinning by every shot. In the upper fifth of the view it heats up, trembling harder and turning red, and
// when fully heated it pops itself: the pop is the one damage it takes, and it bursts into popcorn.
class Corn : public Enemy {
    VYR_CLASS(Corn)
public:
    static constexpr int32_t kPopDamage = 2000;
    static constexpr int32_t kPopKind = 256;
    static constexpr int32_t kPopcorn = 32;

    Corn();

    void tick(double time, double dt) override;
    void netReplicate(Packet& packet) override;
    void local_onZeroDamageTaken(GameObject* attacker, const V3& hitPosition) override;
    void local_onDeath(GameObject* attacker) override;

    // Replicated calls.
    void construct(const V3& at, float speed, float newHeading, float cornScale, float newHeatRate);
    virtual void local_constructCorn(const V3& at, float speed, float newHeading, float cornScale, float newHeatRate);
    // Clients only: the server's motion after a bounce or a shove.
    void setMotion(const V3& newAnchor, const V3& newVelocity, float angle, float newSpin);
    void local_setMotion(const V3& newAnchor, const V3& newVelocity, float angle, float newSpin);
    void pop();
    void local_pop();

    V3 anchor;
    V3 velocity;
    float spin = 0;
    float heatRate = 0;
    float heat = 0;
    float wobblePhase = 0;
    // The player whose shot hit the corn last: the pop is theirs.
    ObjectLink heater{this};

private:
    // Server only: turned back on the axes it leaves the view on.
    void server_bounce(const WorldRect& view);
    void server_sendMotion();
};
