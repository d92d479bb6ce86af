#pragma once
#include "core/BasicLink.h"

class VyrBase;

// A watching reference: it sits in its target's list of links, and the owner receives event 0 when
// the target goes away (or the link is cleared) and event 1 when the target notifies its watchers.
class ObjectLink : public BasicLink {
public:
    explicit ObjectLink(VyrBase* owner);
    ~ObjectLink() override;

    void set(VyrBase* newTarget);
    VyrBase* get() const { return target; }

    VyrBase* target = nullptr;
    VyrBase* owner = nullptr;
};
