#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>

class Packet;
class RPC;
class RuntimeClass;
class VyrBase;
class ObjectUIDAllocator;

// A side of a game (the server or a client) as the object model sees it: the table of registered
// objects by network id, the flags that say which side a running replicated call executes on, and
// the outgoing message that queued calls are appended to. Each role makes itself current while it
// works; THEROLE names the current one (null when no game runs).
class NetRole {
public:
    static constexpr size_t RPCCOUNT = 1536;
    static constexpr uint8_t COMMAND_RPC = 3;

    explicit NetRole(bool isServer);
    virtual ~NetRole();
    NetRole(const NetRole&) = delete;
    NetRole& operator=(const NetRole&) = delete;

    // Gives the object the id when it is positive, else the next free id; id 1 makes it the root.
    void registerObject(VyrBase* object, int32_t uid);
    void unregisterObject(VyrBase* object);
    // The object registered under the id; fatal when there is none.
    VyrBase* findObject(int32_t uid) const;
    // The object registered under the id, or null: for ids that come from outside.
    VyrBase* lookupObject(int32_t uid) const;
    // The object-id allocator (the root object, id 1), or null before it is registered.
    ObjectUIDAllocator* getAllocator() const;

    // Appends the call to the outgoing message: the command in 2 bits, its class, then its arguments.
    virtual void queueRPC(RPC& call, void* unused = nullptr);
    // Reads one call (after its command bits) from a peer's message and runs it. A call that does not
    // decode, names no live target or may not come from that side is dropped with a log line; the
    // message is then in the error state or the result is false, and the caller stops reading it.
    bool receiveRPC(Packet& message);

    // The outgoing message so far, written from the start (made at its first use).
    Packet& getOutgoing();
    // Starts a new, empty outgoing message.
    void clearOutgoing();

    static NetRole* current;

    bool isServer;
    bool bExecutesOnServer = false;
    bool bExecutesOnClient = false;
    VyrBase* root = nullptr;
    int32_t nextUID = 2;
    std::unordered_map<int32_t, VyrBase*> objects;
    std::unordered_map<const RuntimeClass*, int32_t> rpcCounts;

private:
    std::unique_ptr<Packet> outgoing;
};

#define THEROLE (NetRole::current)
