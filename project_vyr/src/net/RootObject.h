#pragma once
#include <cstdint>

#include "net/ObjectUIDAllocator.h"
#include "net/RPC.h"

class Node;

// The engine base of a game's root object (network id 1): the hooks a server calls when the world starts and
// when players come and go, the shared generator's reseeding, and which player owns an object (a server runs a
// client's call only on objects nobody or that client owns). Its replicated data carries the server's next object
// id, so that objects every peer makes inside replicated bodies get the same ids everywhere.
class RootObject : public ObjectUIDAllocator {
    VYR_CLASS(RootObject)
public:
    virtual void start() {}
    virtual void server_playerConnected(Node&) {}
    virtual void server_playerDisconnected(Node&) {}
    // The node id of the player who owns the object, or 0 when no player owns it.
    virtual uint32_t ownerOf(const VyrBase*) const { return 0; }

    // Seeds the shared generator of every peer at this point of the message stream.
    void seedRandom(uint32_t seed);
    void local_seedRandom(uint32_t seed);

    // The base part, then the server's next object id.
    void netReplicate(Packet& packet) override;
    void addPropertiesTo(PropertyContainer& container) override;

protected:
    // The server's next object id: a copy read on a client carries its role on from there.
    void carryNextObjectUID(Packet& packet);
};

// The replicated call of RootObject::seedRandom; the seed travels as 4 raw bytes.
class RPCSeedRandom : public RPC {
    VYR_CLASS(RPCSeedRandom)
public:
    explicit RPCSeedRandom(RootObject* root = nullptr, uint32_t seed = 0) : RPC(true, true, false, root), seed(seed) {}
    void doArgs(Packet& packet) override;
    const RuntimeClass* targetClass() const override { return &RootObject::classRecord; }
    void addArgProperties(PropertyContainer& container) override;
    void run() override;

    uint32_t seed;
};
