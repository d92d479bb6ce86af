/*
 * Turns each replicated change of a collision circle into a call object: the constructor takes the
 * target and arguments, doArgs carries them, and run() applies them to the circle. Attaching and
 * damage go through the circle's local_ methods, while the flags and the damage factor are written
 * straight into its fields. The constructors' default arguments let a call be created empty and
 * filled by doArgs.
 */
#pragma once
#include <cstdint>

#include "core/V3.h"
#include "net/RPC.h"
#include "base/CollisionCircle.h"
#include "base/RPCFlagCall.h"

class GameObject;

// The replicated calls of a collision circle. Each runs on the server and on every client and may not be called
// by a client; the target is always a CollisionCircle.

class RPCCircleCall : public RPC {
public:
    // The false is what bars clients from making the call.
    explicit RPCCircleCall(CollisionCircle* target) : RPC(true, true, false, target) {}
    const RuntimeClass* targetClass() const override { return &CollisionCircle::classRecord; }
    // The cast is not checked, so the target has to be of the class that targetClass() names.
    CollisionCircle* circle() const { return static_cast<CollisionCircle*>(target); }
};

class RPCCircleAttach : public RPCCircleCall {
    VYR_CLASS(RPCCircleAttach)
public:
    explicit RPCCircleAttach(CollisionCircle* target = nullptr, GameObject* host = nullptr, V3 offset = {},
                             float baseRadius = 0)
        : RPCCircleCall(target), host(host), offset(offset), baseRadius(baseRadius)
    {
    }
    void doArgs(Packet& packet) override;
    // local_attach is virtual, so a derived circle's own version runs here.
    void run() override { circle()->local_attach(host, offset, baseRadius); }

    // A plain pointer for the life of the call; local_attach hands it to the circle's ObjectRef.
    GameObject* host;
    V3 offset;
    float baseRadius;
};

// The three flag setters share one form: the flag picks the field.
class RPCCircleFlag : public RPCFlagCall {
public:
    RPCCircleFlag(CollisionCircle* target, bool flag, bool CollisionCircle::*field)
        : RPCFlagCall(target, flag), field(field)
    {
    }
    const RuntimeClass* targetClass() const override { return &CollisionCircle::classRecord; }
    // Nothing else is recomputed: the new flag is simply what the next reader of the field sees.
    void run() override { static_cast<CollisionCircle*>(target)->*field = flag; }

    // The base constructor receives only the target and the flag. The field is fixed by each
    // derived class's constructor, so the class of the call alone tells a peer which flag to set.
    bool CollisionCircle::*field;
};

class RPCCircleSetEnabled : public RPCCircleFlag {
    VYR_CLASS(RPCCircleSetEnabled)
public:
    explicit RPCCircleSetEnabled(CollisionCircle* target = nullptr, bool flag = false)
        : RPCCircleFlag(target, flag, &CollisionCircle::enabled)
    {
    }
};

class RPCCircleSetIsObstacle : public RPCCircleFlag {
    VYR_CLASS(RPCCircleSetIsObstacle)
public:
    explicit RPCCircleSetIsObstacle(CollisionCircle* target = nullptr, bool flag = false)
        : RPCCircleFlag(target, flag, &CollisionCircle::isObstacle)
    {
    }
};

class RPCCircleSetCollectsPickups : public RPCCircleFlag {
    VYR_CLASS(RPCCircleSetCollectsPickups)
public:
    explicit RPCCircleSetCollectsPickups(CollisionCircle* target = nullptr, bool flag = false)
        : RPCCircleFlag(target, flag, &CollisionCircle::collectsPickups)
    {
    }
};

class RPCCircleSetDamageFactor : public RPCCircleCall {
    VYR_CLASS(RPCCircleSetDamageFactor)
public:
    explicit RPCCircleSetDamageFactor(CollisionCircle* target = nullptr, float factor = 1.0f)
        : RPCCircleCall(target), factor(factor)
    {
    }
    void doArgs(Packet& packet) override;
    void run() override { circle()->damageFactor = factor; }

    float factor;
};

class RPCCircleDamageHost : public RPCCircleCall {
    VYR_CLASS(RPCCircleDamageHost)
public:
    explicit RPCCircleDamageHost(CollisionCircle* target = nullptr, GameObject* attacker = nullptr, int32_t damage = 0,
                                 int32_t damageKinds = 0, bool cap = false, V3 hitPosition = {})
        : RPCCircleCall(target), attacker(attacker), damage(damage), damageKinds(damageKinds), cap(cap),
          hitPosition(hitPosition)
    {
    }
    void doArgs(Packet& packet) override;
    // Goes through local_damageHost, which ignores the hit when the circle has no host.
    void run() override { circle()->local_damageHost(attacker, damage, damageKinds, cap, hitPosition); }

    GameObject* attacker;
    int32_t damage;
    int32_t damageKinds;
    bool cap;
    V3 hitPosition;
};
