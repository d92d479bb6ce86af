#pragma once
#include <cstdint>

#include "core/V3.h"
#include "net/RPC.h"
#include "base/GameObject.h"

class CollisionCircle;
class PlayerInfo;

// An invisible blast that grows from a point to its maximum radius and damages every enemy circle it
// reaches, once each, with a damage falling from the start value to the end value as it grows. The circles
// it may hit are those listed when it was made; the server sweeps them, the hits reach every peer as
// replicated calls. A blast without an owning player deals no damage.
class Shockwave : public GameObject {
    VYR_CLASS(Shockwave)
public:
    Shockwave() = default;

    void tick(double time, double dt) override;
    void netReplicate(Packet& packet) override;
    virtual void local_construct(PlayerInfo* owner, const V3& at, float radius, int32_t damageFrom, int32_t damageTo,
                                 int32_t kind, double rate);

    void create(PlayerInfo* owner, const V3& at, float radius, int32_t damageFrom, int32_t damageTo, int32_t kind,
                double rate);
    void damageCircle(CollisionCircle* circle, int32_t damage, const V3& hit);
    void local_damageCircle(CollisionCircle* circle, int32_t damage, const V3& hit);

    VyrBase targets;
    int32_t damageKind = 0;
    float maxRadius = 0;
    int32_t startDamage = 0;
    int32_t endDamage = 0;
    double speed = 0;
    float progress = 0;

private:
    void listTargets();
    // Hits every listed circle the blast's edge reaches, each once.
    void sweep(float radius, int32_t damage);
};

class RPCShockwaveConstruct : public RPC {
    VYR_CLASS(RPCShockwaveConstruct)
public:
    explicit RPCShockwaveConstruct(Shockwave* target = nullptr, PlayerInfo* owner = nullptr, V3 at = {},
                                   float radius = 0, int32_t damageFrom = 0, int32_t damageTo = 0, int32_t kind = 0,
                                   float rate = 0)
        : RPC(true, true, false, target), owner(owner), at(at), radius(radius), damageFrom(damageFrom),
          damageTo(damageTo), kind(kind), rate(rate)
    {
    }
    void doArgs(Packet& packet) override;
    const RuntimeClass* targetClass() const override { return &Shockwave::classRecord; }
    void run() override;

    PlayerInfo* owner;
    V3 at;
    float radius;
    int32_t damageFrom;
    int32_t damageTo;
    int32_t kind;
    float rate;
};

class RPCShockwaveDamageCircle : public RPC {
    VYR_CLASS(RPCShockwaveDamageCircle)
public:
    explicit RPCShockwaveDamageCircle(Shockwave* target = nullptr, CollisionCircle* circle = nullptr,
                                      int32_t damage = 0, V3 hit = {})
        : RPC(true, true, false, target), circle(circle), damage(damage), hit(hit)
    {
    }
    void doArgs(Packet& packet) override;
    const RuntimeClass* targetClass() const override { return &Shockwave::classRecord; }
    void run() override { static_cast<Shockwave*>(target)->local_damageCircle(circle, damage, hit); }

    CollisionCircle* circle;
    int32_t damage;
    V3 hit;
};
