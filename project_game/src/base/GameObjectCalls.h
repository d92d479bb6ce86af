/*
 * Defines the calls through which a change to a game object reaches the peers. A GameObject method
 * builds a call from its target and arguments and invokes it; doArgs carries the arguments, and
 * run() hands them to the matching local_ method, which makes the change. The default constructor
 * arguments allow an empty call whose fields doArgs then fills.
 */
#pragma once
#include "core/V3.h"
#include "net/RPC.h"
#include "base/GameObject.h"
#include "base/RPCFlagCall.h"

class CollisionCircle;
class PlayerInfo;

// The replicated calls of a game object. Each runs on the server and on every client and may not be called by a
// client; the target is always a GameObject.

class RPCGameObjectCall : public RPC {
public:
    // The false is what bars clients from making the call.
    explicit RPCGameObjectCall(GameObject* target) : RPC(true, true, false, target) {}
    const RuntimeClass* targetClass() const override { return &GameObject::classRecord; }
    // The cast checks nothing itself; it relies on the class that targetClass() names.
    GameObject* object() const { return static_cast<GameObject*>(target); }
};

class RPCSetPlayerOwner : public RPCGameObjectCall {
    VYR_CLASS(RPCSetPlayerOwner)
public:
    explicit RPCSetPlayerOwner(GameObject* target = nullptr, PlayerInfo* player = nullptr)
        : RPCGameObjectCall(target), player(player)
    {
    }
    void doArgs(Packet& packet) override;
    void run() override { object()->local_setPlayerOwner(player); }

    // Null clears the owner, after which getPlayerOwner() fails its check until a new one is set.
    PlayerInfo* player;
};

// The flag is kept by RPCFlagCall, so only the target's class and the body are given here.
class RPCSetIntangible : public RPCFlagCall {
    VYR_CLASS(RPCSetIntangible)
public:
    explicit RPCSetIntangible(GameObject* target = nullptr, bool flag = false) : RPCFlagCall(target, flag) {}
    const RuntimeClass* targetClass() const override { return &GameObject::classRecord; }
    void run() override { static_cast<GameObject*>(target)->local_setIntangible(flag); }
};

class RPCGameObjectSetPosition : public RPCGameObjectCall {
    VYR_CLASS(RPCGameObjectSetPosition)
public:
    explicit RPCGameObjectSetPosition(GameObject* target = nullptr, V3 point = {})
        : RPCGameObjectCall(target), point(point)
    {
    }
    void doArgs(Packet& packet) override;
    void run() override { object()->local_setPosition(point.x, point.y); }

    V3 point;
};

// Brings no argument of its own; an override of local_onStateChange reads what it needs from the
// target.
class RPCGameObjectStateChange : public RPCGameObjectCall {
    VYR_CLASS(RPCGameObjectStateChange)
public:
    explicit RPCGameObjectStateChange(GameObject* target = nullptr) : RPCGameObjectCall(target) {}
    void run() override { object()->local_onStateChange(); }
};

class RPCOnCrash : public RPCGameObjectCall {
    VYR_CLASS(RPCOnCrash)
public:
    explicit RPCOnCrash(GameObject* target = nullptr, CollisionCircle* own = nullptr, CollisionCircle* other = nullptr)
        : RPCGameObjectCall(target), own(own), other(other)
    {
    }
    void doArgs(Packet& packet) override;
    void run() override { object()->local_onCrash(own, other); }

    CollisionCircle* own;
    // Null for a crash into terrain, so overrides of local_onCrash must test it.
    CollisionCircle* other;
};
