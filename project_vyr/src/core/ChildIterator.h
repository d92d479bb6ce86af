#pragma once
#include <cstdint>

class BasicLink;

// A walk over the children of one container. Children pending deletion are always skipped, suspended
// ones unless the mode includes them; in the destroying mode a pending child is destroyed when the walk
// leaves it, after the following child was taken, so a child may mark or destroy itself during its visit.
class ChildIterator {
public:
    static constexpr int32_t BACKWARD = 1;
    static constexpr int32_t DESTROY_PENDING = 2;
    static constexpr int32_t INCLUDE_SUSPENDED = 4;

    explicit ChildIterator(BasicLink* container, int32_t mode = 0);
    ~ChildIterator();
    ChildIterator(const ChildIterator&) = delete;
    ChildIterator& operator=(const ChildIterator&) = delete;

    void next();

    // Called when a node leaves its list or dies: running walks that hold it step around it.
    static void forgetNode(BasicLink* node);

    bool bDone = false;
    BasicLink* current = nullptr;
    int32_t mode = 0;
    BasicLink* container = nullptr;
    BasicLink* nextChild = nullptr;

private:
    bool skips(const BasicLink* child) const;

    ChildIterator* outer = nullptr;
    static thread_local ChildIterator* innermost;
};
