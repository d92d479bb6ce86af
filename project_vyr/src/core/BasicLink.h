#pragma once
#include <cstdint>

#include "core/RuntimeClass.h"

// A node of the intrusive object tree: siblings form a doubly linked list under their parent.
// Adding, removing and stepping cost constant time and allocate nothing.
class BasicLink {
public:
    using FactoryRoot = BasicLink;
    static RuntimeClass classRecord;

    BasicLink() = default;
    BasicLink(const BasicLink&) = delete;
    BasicLink& operator=(const BasicLink&) = delete;

    virtual const RuntimeClass* getClass() const { return &classRecord; }
    // Leaves the parent's list, then deletes every remaining child, last child first.
    virtual ~BasicLink();
    virtual void destroy() { delete this; }

    // None of these checks that the child is detached or that the sibling is ours; callers guarantee both.
    void addChild(BasicLink* child);
    void addChildFirst(BasicLink* child);
    void insertChildAfter(BasicLink* child, BasicLink* sibling);
    void insertChildBefore(BasicLink* child, BasicLink* sibling);
    void removeChild(BasicLink* child);
    void deleteChildren();
    int32_t countChildren() const;
    // One step of the engine's generator picks a child; a single child is returned without a step.
    BasicLink* pickRandomChild() const;
    void setChildrenSuspended(bool suspended);

    BasicLink* prev = nullptr;
    BasicLink* next = nullptr;
    BasicLink* firstChild = nullptr;
    BasicLink* lastChild = nullptr;
    BasicLink* parent = nullptr;
    bool bPendingDelete = false;
    bool bSuspended = false;
};
