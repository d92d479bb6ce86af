#pragma once
#include "level/EditorNavHold.h"
#include "objects/NavStatic.h"

// Holds the enemy at the command's own place on the play field, turned by the orientation.
class EditorNavStatic : public EditorNavHold<NavStatic> {
    VYR_CLASS(EditorNavStatic)
};
