#pragma once
#include <cstddef>

#include "core/RuntimeClass.h"

class Packet;
class PropertyContainer;
class VyrBase;

// A replicated call: an object that names its target and carries its arguments, so that it can run
// here, be sent to the other side, or both. The flags say where it executes and whether a client
// may call it; the argument coder carries the target first, then each argument in order.
class RPC {
public:
    using FactoryRoot = RPC;
    static RuntimeClass classRecord;

    RPC() = default;
    RPC(bool executesOnServer, bool executesOnClient, bool clientMayCall, VyrBase* target);
    virtual ~RPC() = default;
    RPC(const RPC&) = delete;
    RPC& operator=(const RPC&) = delete;

    virtual const RuntimeClass* getClass() const { return &classRecord; }
    // The target as an object reference, then the arguments; overrides call this first.
    virtual void doArgs(Packet& packet);
    // The class a received call's target must be of; calls on narrower targets override it.
    virtual const RuntimeClass* targetClass() const;
    // Appends each argument as an unnamed property.
    virtual void addArgProperties(PropertyContainer&) {}
    // The number of arguments after the target.
    virtual size_t argumentCount() const { return 0; }
    // Sets the argument at the index to a value that a receiver refuses where it reads the call (a number outside
    // its range, a float that is not finite, no object where one is needed); false when the argument has no such
    // value. Tests make calls so to send what a hostile peer could.
    virtual bool spoilArgument(size_t) { return false; }
    virtual void run() {}

    // Whether the call must be queued for the other side.
    bool executeRemotely() const;
    // Runs the body when this side executes the call, with the role's flags set to the call's.
    void executeLocally();
    // Runs the call on this side with or without a game: through executeLocally while a role is current,
    // else its body alone (the level editor works without one).
    void executeWithOrWithoutRole();
    // The sending wrapper: queues the call when the other side must run it, then runs it here.
    void invoke();

    bool executesOnServer = false;
    bool executesOnClient = false;
    bool clientMayCall = false;
    VyrBase* target = nullptr;
    bool savedExecutesOnServer = false;
    bool savedExecutesOnClient = false;
};
