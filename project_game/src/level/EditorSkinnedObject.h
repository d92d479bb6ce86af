#pragma once
#include "level/A99Object.h"

class Quad;

// A level object drawn with a mesh of its own, built from a reference picture (texture, rectangle and size).
// Its mesh resolution follows the graphics detail.
class EditorSkinnedObject : public A99Object {
    VYR_CLASS(EditorSkinnedObject)
public:
    // Whether meshes get their finer resolution.
    static bool highDetail();
    // A picture of the data, when it is there.
    static Quad* findQuad(const char16_t* name);
};
