#pragma once
#include "level/A99Object.h"

class Quad;

// A level object drawn with a mesh of its own, built from a reference picture (texture, rectangle and size).
// Its mesh resolution follows the graphics detail. The skin is always its own, built after replication, so it is
// never a stored property: an object lists the same properties when it is written as when a blank one reads it.
class EditorSkinnedObject : public A99Object {
    VYR_CLASS(EditorSkinnedObject)
public:
    EditorSkinnedObject();

    // Whether meshes get their finer resolution.
    static bool highDetail();
    // A picture of the data, when it is there.
    static Quad* findQuad(const char16_t* name);

protected:
    // Destroys the current skin and takes the new one (none: the object is left without a skin).
    void replaceSkin(Skin* skin);
};
