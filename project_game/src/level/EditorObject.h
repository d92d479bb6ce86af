#pragma once
#include <cstdint>
#include <string>

#include "media/Renderable.h"

// Everything a level file stores is an editor object: a Renderable with a stable identity within its level
// (editorObjectUID, by which triggers, in-game objects and the level's look-ups find it) and the two switches
// that keep the editor from deleting or duplicating it. Its stored values follow the Renderable's, base class
// first; that order is the order of values in a level file.
class EditorObject : public Renderable {
    VYR_CLASS(EditorObject)
public:
    // The identity of an object that was never given one.
    static constexpr int32_t kNoUID = -1;
    // Property flag: shown in the editor but not edited there.
    static constexpr int32_t kShownOnly = 0x8;

    void addPropertiesTo(PropertyContainer& container) override;

    // Rebuilds what depends on the stored values; the base recomputes the transform.
    virtual void onEditorChanged();
    // After a level file was read: what makes the object unusable (a missing part it needs), or empty.
    virtual std::u16string checkLoaded() const { return u""; }

    bool bUndeletable = false;
    bool bUnduplicatable = false;
    int32_t editorObjectUID = kNoUID;
};
