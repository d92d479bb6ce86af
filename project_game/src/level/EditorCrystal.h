#pragma once
#include "level/A99Object.h"
#include "level/EditorRail.h"

// A crystal placed in the level, with the rail distance at which it disappears. Its in-game crystal is not part
// of this game yet, so it spawns nothing (a trigger that names it is refused when the level is read).
class EditorCrystal : public A99Object {
    VYR_CLASS(EditorCrystal)
public:
    void addPropertiesTo(PropertyContainer& container) override;

    EditorRail disappearRail;
};
