/*
 * Shows a placed crystal and its disappearing point in the editor, lets a key move that point
 * along the rail, and spawns an in-game crystal that is constructed from this object's editor UID.
 */
#include "level/EditorCrystal.h"

#include "core/PropertyContainer.h"
#include "core/PropertySubObject.h"
#include "core/Vyr.h"
#include "enemies/CrystalPlaced.h"
#include "level/ContextEditor.h"
#include "level/EditorKeys.h"
#include "media/VyrInput.h"

VYR_REGISTER(EditorCrystal, A99Object);

EditorCrystal::EditorCrystal() { setEditorSkin(u"crystal:0"); }

void EditorCrystal::addPropertiesTo(PropertyContainer& container)
{
    A99Object::addPropertiesTo(container);
    container.append(new PropertySubObject(u"disappearRail", 0, &disappearRail));
}

void EditorCrystal::render()
{
    if (!ContextEditor::active()) {
        return;
    }
    A99Object::render();
    disappearRail.drawForOwner(*this);
}

bool EditorCrystal::onEditorKey()
{
    // Matches the key without modifiers only; with Ctrl held, for instance, the rail stays as it
    // is and the result is false.
    if (!vyr->pInput->isKeyPressedWithModifiers(EditorKeys::A, EditorKeys::kNoModifier)) {
        return false;
    }
    disappearRail.placeAtPointer(*this);
    return true;
}

VyrBase* EditorCrystal::spawnInGameObject(int32_t& spawnSequence)
{
    // Taken by value, so the construction callback does not hold on to this object.
    const int32_t uid = editorObjectUID;
    return spawnRecorded<CrystalPlaced>(new CrystalPlaced, spawnSequence,
                                        [uid](CrystalPlaced& crystal) { crystal.construct(uid); });
}
