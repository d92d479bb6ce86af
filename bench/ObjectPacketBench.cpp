// Packet throughput of a typical replicated object: its state carried through its property tree
// into a network packet and read back into a second copy. Prints objects per second.
#include <benchmark/benchmark.h>

#include "core/ObjectPacket.h"
#include "core/Packet.h"
#include "core/PropertyBuilders.h"
#include "core/PropertyContainer.h"
#include "core/PropertyUString.h"

namespace {

// A ship-like object: position, velocity, heading, hit points, flags and a name.
struct Ship : VyrBase {
    VYR_CLASS(Ship)
public:
    void addPropertiesTo(PropertyContainer& c) override
    {
        VyrBase::addPropertiesTo(c);
        addPropertyFloat(c, u"x", &x);
        addPropertyFloat(c, u"y", &y);
        addPropertyFloat(c, u"vx", &vx);
        addPropertyFloat(c, u"vy", &vy);
        addPropertyFloat(c, u"heading", &heading);
        addPropertyInt(c, u"hitPoints", &hitPoints);
        addPropertyBool(c, u"shielded", &shielded);
        addPropertyBool(c, u"firing", &firing);
        c.append(new PropertyUString(u"name", 0, &name));
    }
    float x = 120.5f, y = -40.25f, vx = 3.5f, vy = -1.25f, heading = 1.57f;
    int32_t hitPoints = 250;
    bool shielded = true, firing = false;
    std::u16string name = u"Interceptor";
};
VYR_REGISTER(Ship, VyrBase);

void countObjects(benchmark::State& state, int perIteration)
{
    const auto objects = static_cast<double>(state.iterations() * perIteration);
    state.counters["objects/s"] = benchmark::Counter(objects, benchmark::Counter::kIsRate);
}

void ReplicatedObjectWriteRead(benchmark::State& state)
{
    constexpr int kObjects = 64;
    Ship ships[kObjects];
    Ship copies[kObjects];
    for (auto _ : state) {
        Packet packet(Packet::KIND_NETWORK, 8192);
        for (Ship& s : ships) {
            s.netSerialize(packet);
        }
        packet.rewindToRead();
        for (Ship& s : copies) {
            s.netSerialize(packet);
        }
        benchmark::DoNotOptimize(copies[kObjects - 1].x);
    }
    countObjects(state, kObjects);
}
BENCHMARK(ReplicatedObjectWriteRead);

// The same objects as children of one root, written as an object graph and rebuilt from it.
void ObjectGraphWriteRead(benchmark::State& state)
{
    constexpr int kObjects = 64;
    Ship root;
    for (int i = 0; i < kObjects; ++i) {
        root.addChild(new Ship);
    }
    for (auto _ : state) {
        ObjectPacket packet(0, 16384);
        packet.bReplicate = false;
        VyrBase* graph = &root;
        packet.doPointer2(graph);
        packet.rewindToRead();
        delete packet.readGraph(nullptr);
    }
    countObjects(state, kObjects + 1);
}
BENCHMARK(ObjectGraphWriteRead);

}
