#pragma once
#include "core/BasicLink.h"

// The head of the engine's list of live objects. Its members are nodes embedded in the objects
// themselves, so when the list goes first it lets them go instead of deleting them.
class ObjectList : public BasicLink {
public:
    ObjectList() = default;
    ~ObjectList() override
    {
        while (lastChild) {
            removeChild(lastChild);
        }
    }
};
