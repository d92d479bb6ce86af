#include "HostileInput.h"

#include <memory>
#include <string>
#include <vector>

#include "GraphNode.h"
#include "core/ObjectPacket.h"
#include "core/Packet.h"
#include "core/ByteBuffer.h"
#include "media/MemoryIniFile.h"
#include "core/Vyr.h"
#include "media/VyrGraphics.h"
#include "core/VyrBasePointer.h"
#include "net/InProcessRole.h"

namespace {

// Reads values of every encoding, the next encoding chosen by the bytes themselves.
void readEverything(Packet& p)
{
    while (!p.failed() && p.remaining() > 0) {
        uint8_t op = 0;
        p.doBytes(&op, 1);
        int32_t i = 0;
        uint32_t u = 0;
        float f = 0;
        double d = 0;
        uint8_t bits = 0;
        uint16_t port = 0;
        std::u16string text;
        const RuntimeClass* c = nullptr;
        VyrBase* o = nullptr;
        switch (op % 13) {
        case 0: p.doPackedInt(i); break;
        case 1: p.doPackedUInt(u); break;
        case 2: p.doFloat16(f); break;
        case 3: p.doBits(bits, op >> 5); break;
        case 4: p.doUString(text, op >> 2); break;
        case 5: p.doClassID(c); break;
        case 6: p.doPointer2(o, &VyrBasePointer::classRecord); break;
        case 7: p.doRawPointer(o); break;
        case 8: p.doAddress(u, port); break;
        case 9: p.doSequence(); break;
        case 10: p.doDoubleAsFloat(d); break;
        case 11: p.extract(op >> 4); break;
        default: p.doRaw32(u); break;
        }
    }
}

void readGraph(const uint8_t* data, size_t size, int32_t kind, bool replicate)
{
    ObjectPacket graph(kind, static_cast<int32_t>(size));
    graph.bReplicate = replicate;
    // The engine's readers are tested with the engine's and these tests' classes; game objects need a hosted
    // game around them (their resources and controller) to be made at all.
    graph.admitsClass = [](const RuntimeClass& c) {
        return &c == &GraphNode::classRecord || &c == &ChildListWriter::classRecord ||
               &c == &VyrBasePointer::classRecord;
    };
    graph.loadFrom(data, size);
    VyrBase* outside = nullptr;
    VyrBasePointer bound;
    outside = &bound;
    graph.doObjectRef(outside);
    graph.readGraph(nullptr);
    // Objects reached only through pointer fields have no owner: take back everything the read made.
    graph.discardCreated();
}

void receiveCalls(const uint8_t* data, size_t size, bool isServer)
{
    InProcessRole role(isServer);
    // The calls may link, unlink or delete these, so they live on the heap and go with the role's table.
    for (int i = 0; i < 3; ++i) {
        role.registerObject(new VyrBasePointer, 0);
    }
    Packet message(Packet::KIND_NETWORK, static_cast<int32_t>(size));
    message.loadFrom(data, size);
    role.runCalls(message);
    std::vector<VyrBase*> left;
    for (auto& [uid, object] : role.objects) {
        if (object != role.root) {
            left.push_back(object);
        }
    }
    for (VyrBase* object : left) {
        role.unregisterObject(object);
        if (object->parent) {
            object->parent->removeChild(object);
        }
    }
    for (VyrBase* object : left) {
        while (object->firstChild) {
            object->BasicLink::removeChild(object->firstChild);
        }
    }
    for (VyrBase* object : left) {
        delete object;
    }
}

}

void feedHostileBytes(const uint8_t* data, size_t size)
{
    // Outside data is read inside a running engine: the objects it makes may draw (on the null device here).
    static const Vyr* engine = [] {
        Vyr* e = vyr ? vyr : new Vyr();
        if (!e->pUserConfig) {
            e->pUserConfig = new MemoryIniFile(ByteBuffer());
        }
        if (!e->pVyrGraphics) {
            e->pVyrGraphics = new VyrGraphics();
        }
        return e;
    }();
    (void)engine;
    if (size == 0) {
        return;
    }
    const uint8_t modes = data[0];
    ++data;
    --size;
    const int32_t kind = (modes & 1) ? Packet::KIND_HASHED_CLASSES : Packet::KIND_NETWORK;
    {
        InProcessRole role(true);
        InProcessRole::Current current(role);
        Packet p(kind, static_cast<int32_t>(size));
        p.loadFrom(data, size);
        readEverything(p);
    }
    readGraph(data, size, modes & 1 ? Packet::KIND_HASHED_CLASSES : 0, (modes & 2) != 0);
    receiveCalls(data, size, (modes & 4) != 0);
}
