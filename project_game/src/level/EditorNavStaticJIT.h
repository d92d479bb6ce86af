#pragma once
#include "level/EditorNavHold.h"
#include "objects/NavStaticJIT.h"

// Holds the enemy at the command's place relative to the level camera as it stands when the command is made.
class EditorNavStaticJIT : public EditorNavHold<NavStaticJIT> {
    VYR_CLASS(EditorNavStaticJIT)
};
