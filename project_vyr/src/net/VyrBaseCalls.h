#pragma once
#include <cstdint>
#include <string_view>

#include "core/VyrBase.h"
#include "net/RPC.h"

// The seven replicated calls that every object has. Each executes on the server and on the clients
// and may not be called by a client; the sending wrappers are the local_ operations of VyrBase.
// A peer's call that would corrupt the tree (adopting a child that has a parent or is an ancestor,
// removing a child that is not the target's) is refused with a log line.

class RPCDeleteChildren : public RPC {
    VYR_CLASS(RPCDeleteChildren)
public:
    explicit RPCDeleteChildren(VyrBase* target = nullptr) : RPC(true, true, false, target) {}
    void run() override;
};

class RPCNetPostReplicate : public RPC {
    VYR_CLASS(RPCNetPostReplicate)
public:
    explicit RPCNetPostReplicate(VyrBase* target = nullptr) : RPC(true, true, false, target) {}
    void run() override { target->netPostReplicate(); }
};

class RPCNetPostReplicateLate : public RPC {
    VYR_CLASS(RPCNetPostReplicateLate)
public:
    explicit RPCNetPostReplicateLate(VyrBase* target = nullptr) : RPC(true, true, false, target) {}
    void run() override { target->netPostReplicateLate(); }
};

// The calls with one object argument: the child.
class RPCChildCall : public RPC {
public:
    RPCChildCall(VyrBase* target, VyrBase* child) : RPC(true, true, false, target), child(child) {}
    void doArgs(Packet& packet) override;
    void addArgProperties(PropertyContainer& container) override;

    VyrBase* child;

protected:
    // Whether the call would take an object the world holds from under the objects it holds (an add of it to
    // another, a removal of it): such a call is refused.
    bool movesHeld() const;
};

class RPCAddChild : public RPCChildCall {
    VYR_CLASS(RPCAddChild)
public:
    explicit RPCAddChild(VyrBase* target = nullptr, VyrBase* child = nullptr) : RPCChildCall(target, child) {}
    void run() override;
};

class RPCRemoveChild : public RPCChildCall {
    VYR_CLASS(RPCRemoveChild)
public:
    explicit RPCRemoveChild(VyrBase* target = nullptr, VyrBase* child = nullptr) : RPCChildCall(target, child) {}
    void run() override;
};

// Sets the state at once, without onStateChange and without touching the pending state.
class RPCSetState : public RPC {
    VYR_CLASS(RPCSetState)
public:
    explicit RPCSetState(VyrBase* target = nullptr, int32_t state = 0) : RPC(true, true, false, target), state(state) {}
    void doArgs(Packet& packet) override;
    void addArgProperties(PropertyContainer& container) override;
    void run() override;

    int32_t state;
};

// The delay travels as a 16-bit float; the sender's own body runs with it rounded to single precision.
class RPCGotoState : public RPC {
    VYR_CLASS(RPCGotoState)
public:
    explicit RPCGotoState(VyrBase* target = nullptr, int32_t state = 0, double delay = 0)
        : RPC(true, true, false, target), state(state), delay(delay)
    {
    }
    void doArgs(Packet& packet) override;
    void addArgProperties(PropertyContainer& container) override;
    void run() override { target->runGotoState(state, delay); }

    int32_t state;
    double delay;
};
