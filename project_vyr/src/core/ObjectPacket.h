#pragma once
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "core/Packet.h"

// A packet that carries whole object graphs: each object is written once, with its class, at its first
// reference, and rebuilt, linked and (when it was registered) registered again when read back.
//
// Graphs come from files and peers, so reading trusts nothing: only classes derived from VyrBase with
// a factory are made, references must be of the expected class, nesting depth and object count are
// bounded, and children are adopted only when that keeps the tree a tree. A graph that breaks a rule
// puts the packet into the error state; `discardCreated` then takes back every object the read made.
class ObjectPacket : public Packet {
public:
    static constexpr int32_t kMaxDepth = 256;
    static constexpr int32_t kMaxObjects = 100000;

    explicit ObjectPacket(int32_t kind, int32_t capacity = -1);
    ~ObjectPacket() override;

    // Reading back what was just written starts a new graph: the written objects' indices are forgotten.
    void rewindToRead() override;
    bool doPointer2(VyrBase*& object, const RuntimeClass* expected = nullptr) override;
    // Binds an object that exists outside the graph to an index; writer and reader call it for the same
    // objects in the same order before the graph.
    void doObjectRef(VyrBase* object);
    // After reading: netPostReplicate, then netPostReplicateLate, on every object bound to an index,
    // except registered objects, which ran both hooks when they were read and registered.
    void finishLoad();

    // Reads one graph and finishes the load; on any error every object made by the read is discarded
    // and the result is null.
    VyrBase* readGraph(const RuntimeClass* expected);
    // Detaches, unregisters and deletes every object this packet made while reading.
    void discardCreated();

    bool bReplicate = true;
    // When set, only the classes it admits are made while reading; any other class fails the read.
    std::function<bool(const RuntimeClass&)> admitsClass;
    // When clear, an object marked registered fails the read: graphs that never hold one (files) must not have
    // an object finished early, before the reader has checked the whole graph.
    bool admitsRegistered = true;

private:
    VyrBase* readNewObject(uint32_t index, const RuntimeClass* expected);
    void carryContents(VyrBase* object);
    void bind(uint32_t index, VyrBase* object);

    std::unordered_map<VyrBase*, uint32_t> objectToIndex;
    std::unordered_map<uint32_t, VyrBase*> indexToObject;
    std::vector<VyrBase*> bound;
    // Bound objects that had no parent then: a failed read unlinks them again.
    std::vector<VyrBase*> unparentedWhenBound;
    std::vector<VyrBase*> created;
    std::unordered_set<const VyrBase*> finishedEarly;
    uint32_t nextIndex = 1;
    int32_t depth = 0;
};
