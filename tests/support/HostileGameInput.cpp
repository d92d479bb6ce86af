/*
 * Writes messages in the form a server sends them and hands them straight to a client's message
 * handling, with no socket between. The constructor sorts the registered classes into those to
 * spawn and those to call; deliver lets the leading input bytes pick from these lists and from the
 * client's present objects, while the other public methods take the class or call from the caller.
 * Messages end in deliverMessage; an object graph is read by deliverGraph instead. Spawns share
 * one running id counter, so no two spawns of an instance name the same id.
 */
#include "support/HostileGameInput.h"

#include <algorithm>
#include <memory>

#include "core/ObjectPacket.h"
#include "core/RuntimeClass.h"
#include "core/RuntimeClassManager.h"
#include "core/VyrBase.h"
#include "net/Client.h"
#include "net/InProcessRole.h"
#include "net/RPC.h"
#include "online/GameRoleSupport.h"

namespace {

// Reads two bytes, the low one first, so 0x34 0x12 gives 0x1234. Bytes past the end count as 0,
// which lets short input still make a choice.
uint16_t choiceAt(const uint8_t* data, size_t size, size_t at)
{
    return uint16_t((at < size ? data[at] : 0) | (at + 1 < size ? data[at + 1] << 8 : 0));
}

// The remainder brings any choice into range: with 3 entries, choice 7 picks entry 1. The result
// points into the list, so the list must outlive it; an empty list gives null.
template <class T>
const T* pick(const std::vector<T>& list, uint16_t choice)
{
    return list.empty() ? nullptr : &list[choice % list.size()];
}

void writePayload(Packet& packet, const uint8_t* data, size_t size, size_t from)
{
    // Input may end before its payload starts; the test then writes nothing and keeps the unsigned
    // subtraction from wrapping.
    if (from < size) {
        packet.doBytes(const_cast<uint8_t*>(data + from), int32_t(size - from));
    }
}

std::vector<uint8_t> contentOf(const Packet& written)
{
    return std::vector<uint8_t>(written.data(), written.data() + written.contentLength());
}

void writeCommand(Packet& packet, NetRole::Command command)
{
    uint8_t code = command;
    packet.doBits(code, 2);
}

}  // namespace

HostileGameInput::HostileGameInput(Client& client_, Spawns spawns) : client(client_)
{
    for (const RuntimeClass* record : RuntimeClassManager::getInstance()->classArray) {
        // A class without a factory cannot be created, so it goes into neither list.
        if (!record->factory) {
            continue;
        }
        if (record->isKindOf(&VyrBase::classRecord) &&
            (spawns == Spawns::EVERY_CLASS || gameroles::hostMaySpawn(*record))) {
            spawnable.push_back(record);
        } else if (record->isKindOf(&RPC::classRecord) && record != &RPC::classRecord) {
            // The RPC base itself is left out, so that a choice lands on a derived call.
            calls.push_back(record);
        }
    }
}

std::vector<VyrBase*> HostileGameInput::objectsOf(const RuntimeClass* kind) const
{
    std::vector<VyrBase*> found;
    for (const auto& [uid, object] : client.objects) {
        if (!kind || object->getClass()->isKindOf(kind)) {
            found.push_back(object);
        }
    }
    // Sorted by id, a choice depends on which objects exist and not on the container's order, so
    // the same input finds the same target in an equal world.
    std::sort(found.begin(), found.end(), [](VyrBase* a, VyrBase* b) { return a->objectUID < b->objectUID; });
    return found;
}

bool HostileGameInput::deliver(const uint8_t* data, size_t size)
{
    if (size == 0) {
        return false;
    }
    // There are five forms in use, so a first byte of 7 gives 2, FORM_COPY.
    const auto form = Form(data[0] % kFormsInUse);
    const uint16_t first = choiceAt(data, size, 1);
    const uint16_t second = choiceAt(data, size, 3);
    constexpr size_t kPayload = 5;
    // Room for the payload and the few fields written before it (a packet is cleared whole when it is made).
    Packet written(Packet::KIND_NETWORK, int32_t(size) + 64);
    switch (form) {
    case FORM_RAW:
        writePayload(written, data, size, 1);
        break;
    case FORM_SPAWN: {
        const RuntimeClass* objectClass = *pick(spawnable, first);
        uint32_t uid = nextNamedUID++;
        writeSpawn(written, objectClass, uid);
        writeCommand(written, NetRole::COPYOBJ);
        written.doPackedUInt(uid);
        writePayload(written, data, size, kPayload);
        break;
    }
    case FORM_COPY: {
        const std::vector<VyrBase*> objects = objectsOf(nullptr);
        VyrBase* const* object = pick(objects, first);
        // With no object to pick, the copy is still sent, naming id 0.
        uint32_t uid = object ? uint32_t((*object)->objectUID) : 0;
        writeCommand(written, NetRole::COPYOBJ);
        written.doPackedUInt(uid);
        writePayload(written, data, size, kPayload);
        break;
    }
    case FORM_CALL: {
        const RuntimeClass* callClass = *pick(calls, first);
        // This call is made only to ask which class of target it takes and is never sent itself;
        // its arguments come from the payload.
        std::unique_ptr<RPC> call(callClass->create<RPC>());
        const std::vector<VyrBase*> targets = objectsOf(call->targetClass());
        VyrBase* const* target = pick(targets, second);
        writeCallHead(written, callClass, target ? uint32_t((*target)->objectUID) : 0);
        writePayload(written, data, size, kPayload);
        break;
    }
    // FORM_COUNT cannot come out of the remainder above and is listed to complete the switch. A
    // graph has no choice bytes, so its data starts right after the form byte.
    case FORM_GRAPH:
    case FORM_COUNT:
        return deliverGraph(data + 1, size - 1);
    }
    return deliverMessage(contentOf(written));
}

void HostileGameInput::writeSpawn(Packet& packet, const RuntimeClass* objectClass, uint32_t uid)
{
    writeCommand(packet, NetRole::SPAWNNAMED);
    packet.doClassID(objectClass);
    packet.doPackedUInt(uid);
}

void HostileGameInput::writeCallHead(Packet& packet, const RuntimeClass* callClass, uint32_t uid)
{
    writeCommand(packet, NetRole::COMMAND_RPC);
    packet.doClassID(callClass);
    packet.doPackedUInt(uid);
}

// The object is looked up by the id just named, and only when the message did not fail.
VyrBase* HostileGameInput::spawnBare(const RuntimeClass& objectClass)
{
    Packet written(Packet::KIND_NETWORK, 64);
    const uint32_t uid = nextNamedUID++;
    writeSpawn(written, &objectClass, uid);
    return deliverMessage(contentOf(written)) ? client.lookupObject(int32_t(uid)) : nullptr;
}

bool HostileGameInput::callWith(const RuntimeClass& callClass, const VyrBase& target,
                                const std::vector<uint8_t>& arguments)
{
    Packet written(Packet::KIND_NETWORK, int32_t(arguments.size()) + 64);
    writeCallHead(written, &callClass, uint32_t(target.objectUID));
    writePayload(written, arguments.data(), arguments.size(), 0);
    return deliverMessage(contentOf(written));
}

bool HostileGameInput::callAsMade(const RuntimeClass& callClass, VyrBase& target, size_t cut)
{
    const std::unique_ptr<RPC> call(callClass.create<RPC>());
    return sendCall(*call, target, cut);
}

// The head packet is never sent: it measures how many bytes the command, the class and the target
// take, which is the least that a cut may leave. The target must be set before doArgs writes the
// call.
bool HostileGameInput::sendCall(RPC& call, VyrBase& target, size_t cut)
{
    const RuntimeClass* classOfCall = call.getClass();
    Packet head(Packet::KIND_NETWORK, 64);
    writeCallHead(head, classOfCall, uint32_t(target.objectUID));
    const int32_t targetEnd = head.contentLength();
    Packet written(Packet::KIND_NETWORK, 1024);
    writeCommand(written, NetRole::COMMAND_RPC);
    written.doClassID(classOfCall);
    call.target = &target;
    call.doArgs(written);
    std::vector<uint8_t> bytes = contentOf(written);
    // With a head of 8 bytes and a message of 20, a cut of 5 leaves 15 bytes and a cut of 15
    // leaves 8. The signed arithmetic lets a cut longer than the message go below zero, where the
    // maximum catches it.
    bytes.resize(size_t(std::max<int32_t>(targetEnd, int32_t(bytes.size()) - int32_t(cut))));
    return deliverMessage(bytes);
}

bool HostileGameInput::spawnAsMade(const RuntimeClass& objectClass, const std::function<void(VyrBase&)>& alter)
{
    Packet written(Packet::KIND_NETWORK);
    uint32_t uid = nextNamedUID++;
    writeSpawn(written, &objectClass, uid);
    writeCommand(written, NetRole::COPYOBJ);
    written.doPackedUInt(uid);
    {
        // The made object only lends its state to the message. It is destroyed at the end of this
        // block, while the client is still the current role and before the message is delivered.
        InProcessRole::Current current(client);
        const std::unique_ptr<VyrBase> made(objectClass.create<VyrBase>());
        if (alter) {
            alter(*made);
        }
        made->netReplicate(written);
    }
    return deliverMessage(contentOf(written));
}

bool HostileGameInput::deliverMessage(const std::vector<uint8_t>& bytes)
{
    Packet message(Packet::KIND_NETWORK, int32_t(bytes.size()));
    message.loadFrom(bytes.data(), bytes.size());
    message.bInProcess = false;
    // The message is given the client's first node as the one it came from, or none when the
    // client has no node.
    message.node = client.getNodes().empty() ? nullptr : client.getNodes()[0].get();
    InProcessRole::Current current(client);
    client.processMessage(message);
    // Acceptance is read from the packet's failure state once the client has processed it.
    return !message.failed();
}

bool HostileGameInput::deliverGraph(const uint8_t* data, size_t size)
{
    ObjectPacket graph(Packet::KIND_OBJECT, int32_t(size));
    graph.loadFrom(data, size);
    // The graph reader admits what a host may spawn, even when the spawns were set to choose among
    // every class.
    graph.admitsClass = gameroles::hostMaySpawn;
    InProcessRole::Current current(client);
    VyrBase* root = graph.readGraph(&VyrBase::classRecord);
    graph.discardCreated();
    // The objects read have been discarded by now, so the root is only compared with null and must
    // not be followed.
    return root != nullptr;
}
