#pragma once
#include "core/VyrBase.h"

// An activation distance along the level's camera rail, embedded in the level object it belongs to (where a
// crystal disappears, where a tentacle appears or disappears).
class EditorRail : public VyrBase {
    VYR_CLASS(EditorRail)
public:
    void addPropertiesTo(PropertyContainer& container) override;

    float activationLength = 0;
};
