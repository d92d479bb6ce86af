#pragma once
#include "core/VyrBase.h"

class EditorObject;

// An activation distance along the level's camera rail, embedded in the level object it belongs to (where a
// crystal disappears, where a tentacle appears or disappears).
class EditorRail : public VyrBase {
    VYR_CLASS(EditorRail)
public:
    void addPropertiesTo(PropertyContainer& container) override;
    // In the editor: a line from the owner to where the rail reaches the distance, and while the rail's own
    // values are edited the screen that the camera shows there.
    void drawForOwner(const EditorObject& owner) const;
    // In the editor: the distance becomes where the rail passes closest to the pointer over the owner's context.
    void placeAtPointer(EditorObject& owner);

    float activationLength = 0;
};
