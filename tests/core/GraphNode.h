#pragma once
#include <string>

#include "core/ObjectLink.h"
#include "core/VyrBase.h"

// An embedded part with one property of its own.
struct GraphPart : VyrBase {
    void addPropertiesTo(PropertyContainer& container) override;
    int32_t inner = 0;
};

// A test object with a property of every kind, counting its instances and post-replication calls.
class GraphNode : public VyrBase {
    VYR_CLASS(GraphNode)
public:
    GraphNode() { ++live; }
    ~GraphNode() override { --live; }

    void addPropertiesTo(PropertyContainer& container) override;
    void netPostReplicate() override { ++postReplicates; }
    void netPostReplicateLate() override { ++lateReplicates; }

    // Fills every field with values that survive their encodings.
    void fill(int32_t seed);
    // Whether every carried field equals the other's (pointers compared through `map`).
    bool sameValues(const GraphNode& other) const;

    int32_t count = 0;
    int32_t unsignedBits = 0;
    int32_t bitflags = 0;
    bool flag = false;
    uint32_t dword = 0;
    uint32_t color = 0;
    float f32 = 0;
    float f16 = 0;
    double d = 0;
    std::u16string text;
    GraphNode* partner = nullptr;
    VyrBase* watched = nullptr;
    ObjectLink watchLink{this};
    GraphPart part;
    VyrBase* raw = nullptr;
    int postReplicates = 0;
    int lateReplicates = 0;

    static int live;
};

// Writes a hand-made child list (which may name itself or repeat a child); reads like any object.
class ChildListWriter : public VyrBase {
    VYR_CLASS(ChildListWriter)
public:
    void netSerialize(Packet& packet) override;
    std::vector<VyrBase*> written;
};
