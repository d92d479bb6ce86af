#pragma once
#include <cstdint>
#include <string>

#include "core/V3.h"
#include "editor/WorldMarkerLayer.h"
#include "level/EditorSite.h"

class RuntimeClass;

// What the property panel's rows and the editor gestures use of the open editor's screen, which makes them: so
// they need not know the screen.
class EditorTools : public EditorSite {
public:
    // The tools of the open editor, or null.
    static EditorTools* active();

    // Shows the object's values in the panel (null: an empty panel); the object already shown keeps its panel.
    virtual void editObject(VyrBase* object) = 0;
    // Pushes the skin picker for the field of the target (may be null).
    virtual void openSkinPicker(VyrBase* target, WorldMarkerLayer::Field field, const RuntimeClass* skinClass) = 0;
    // The object under the pointer in the level, skipping `index` objects before it.
    virtual VyrBase* pickUnderPointer(int32_t index) = 0;

    // Where the selected object was when it was selected (Ctrl+Z puts it back).
    V3 undoPosition;
    // The grid Ctrl+G snaps to.
    int32_t gridSize = 16;
};
