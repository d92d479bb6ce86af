#include "net/NetRole.h"

#include "core/ErrorManager.h"
#include "core/Logger.h"
#include "core/Packet.h"
#include "core/RuntimeClassManager.h"
#include "net/ObjectUIDAllocator.h"
#include "net/RPC.h"

NetRole* NetRole::current = nullptr;

NetRole::NetRole(bool isServer_) : isServer(isServer_)
{
    RuntimeClassManager::getInstance()->buildClassArray();
    VYR_CHECK(RuntimeClassManager::getInstance()->classArray.size() < RPCCOUNT);
}

NetRole::~NetRole()
{
    for (auto& [uid, object] : objects) {
        object->objectUID = -1;
    }
    if (current == this) {
        current = nullptr;
    }
}

void NetRole::clearOutgoing() { outgoing.reset(); }

Packet& NetRole::getOutgoing()
{
    if (!outgoing) {
        outgoing = std::make_unique<Packet>(Packet::KIND_NETWORK);
    }
    return *outgoing;
}

void NetRole::registerObject(VyrBase* o, int32_t uid)
{
    VYR_CHECK(!o->isValidUID());
    if (uid <= 0) {
        uid = nextUID++;
    }
    VYR_CHECK(!objects.contains(uid));
    if (uid == 1) {
        VYR_CHECK(root == NULL);
        root = o;
    }
    o->objectUID = uid;
    objects[uid] = o;
}

void NetRole::unregisterObject(VyrBase* o)
{
    objects.erase(o->objectUID);
    if (root == o) {
        root = nullptr;
    }
    o->objectUID = -1;
}

VyrBase* NetRole::lookupObject(int32_t uid) const
{
    auto it = objects.find(uid);
    return it == objects.end() ? nullptr : it->second;
}

VyrBase* NetRole::findObject(int32_t uid) const
{
    VyrBase* object = lookupObject(uid);
    if (!object) {
        VYR_FATAL(u"Could not find object ID %d", uid);
    }
    return object;
}

ObjectUIDAllocator* NetRole::getAllocator() const { return dynamic_cast<ObjectUIDAllocator*>(root); }

void NetRole::queueRPC(RPC& call, void*)
{
    Packet& message = getOutgoing();
    uint8_t command = COMMAND_RPC;
    message.doBits(command, 2);
    const RuntimeClass* callClass = call.getClass();
    message.doClassID(callClass);
    call.carryArguments(message);
    ++rpcCounts[callClass];
}

bool NetRole::receiveRPC(Packet& message)
{
    const RuntimeClass* callClass = nullptr;
    message.doClassID(callClass);
    std::unique_ptr<RPC> call(callClass ? callClass->create<RPC>() : nullptr);
    if (!call) {
        message.fail(u"not a replicated call");
    } else {
        call->carryArguments(message);
    }
    if (message.failed()) {
        VYR_LOG(u"Dropped a message: %s.", message.errorText());
        return false;
    }
    const bool allowed = call->target && (isServer ? call->clientMayCall && call->executesOnServer
                                                   : call->executesOnClient);
    if (!allowed) {
        VYR_LOG(u"Dropped a call that may not come from the %s.", isServer ? u"client" : u"server");
        return false;
    }
    call->executeLocally();
    return true;
}
