/*
 * Spawns a set of linked level objects from a point on the camera rail. Moving the trigger or
 * pressing its key turns a position into railActivationLength, and render turns that distance back
 * into a rail position to draw. Linking fills the target slots; fire walks them in index order and
 * hands what each one spawns to that spawner's own list.
 */
#include "level/EditorTriggerPoint.h"

#include <algorithm>

#include "core/PropertyBool.h"
#include "core/PropertyContainer.h"
#include "core/PropertyFloat.h"
#include "core/Vyr.h"
#include "level/ContextEditor.h"
#include "level/EditorDrawing.h"
#include "level/EditorKeys.h"
#include "level/EditorLevel.h"
#include "media/ImmediateDraw.h"
#include "media/VyrInput.h"
#include "scene/Context.h"
#include "scene/FocusManager.h"

VYR_REGISTER(EditorTriggerPoint, A99Object);

namespace {

constexpr UColor kFireColour = 0xFFFF0000;
constexpr UColor kFiredColour = 0xFF000000;
constexpr UColor kTargetColour = 0xFFFFFF00;
constexpr UColor kTargetNumberColour = 0xFF000000;

}  // namespace

// The ten initialisers match kTargetCount and give every slot this object, so a larger count needs
// more of them.
EditorTriggerPoint::EditorTriggerPoint()
    : targets{EditorReference<A99Object>(this), EditorReference<A99Object>(this), EditorReference<A99Object>(this),
              EditorReference<A99Object>(this), EditorReference<A99Object>(this), EditorReference<A99Object>(this),
              EditorReference<A99Object>(this), EditorReference<A99Object>(this), EditorReference<A99Object>(this),
              EditorReference<A99Object>(this)}
{
    setEditorIcon(1);
}

void EditorTriggerPoint::addPropertiesTo(PropertyContainer& container)
{
    A99Object::addPropertiesTo(container);
    container.append(new PropertyFloat(u"railActivationLength", 0, &railActivationLength));
    for (size_t i = 0; i < kTargetCount; ++i) {
        // The slot index is part of the property name, pSpawned0 to pSpawned9, so a target's place
        // matters to the saved properties.
        container.append(targets[i].property(formatString(u"pSpawned%d", int32_t(i))));
    }
    container.append(new PropertyBool(u"bAlwaysShowRedArea", 0, &bAlwaysShowRedArea));
}

std::u16string EditorTriggerPoint::checkPlayable() const
{
    return allLinked(targets, &A99Object::spawnsPlaced) ? u"" : u"a trigger target that spawns nothing a level places";
}

void EditorTriggerPoint::editorMoveBy(float dx, float dy, float dz)
{
    A99Object::editorMoveBy(dx, dy, dz);
    // Runs after the base move, so the distance comes from the new position; without an edited
    // level the old distance stays.
    if (const EditorLevel* level = ContextEditor::level()) {
        railActivationLength = level->getCameraRailDistance(position);
    }
}

bool EditorTriggerPoint::onEditorKey()
{
    const VyrInput& input = *vyr->pInput;
    const EditorLevel* level = ContextEditor::level();
    if (input.isKeyPressedWithModifiers(EditorKeys::A, EditorKeys::kNoModifier) && level) {
        railActivationLength = level->getCameraRailDistance(static_cast<Context*>(findContext())->mousePosition);
        return true;
    }
    return false;
}

bool EditorTriggerPoint::linkObject(EditorObject& candidate)
{
    auto* spawner = dynamic_cast<A99Object*>(&candidate);
    if (spawner) {
        toggleTarget(spawner);
    }
    return spawner != nullptr;
}

void EditorTriggerPoint::toggleTarget(A99Object* object) { toggleInSlots(targets, object); }

void EditorTriggerPoint::render()
{
    A99Object::render();
    const VyrBase* list = getParent();
    // The level is the trigger's grandparent, above the list that holds it; a trigger with no
    // parent gives null and draws no links.
    const auto* level = dynamic_cast<const EditorLevel*>(list ? list->getParent() : nullptr);
    if (!EditorDrawing::showsLinks() || !level) {
        return;
    }
    const V3 firesAt = level->getCameraRailPosition(railActivationLength);
    const ContextEditor* editor = ContextEditor::active();
    if (!editor) {
        EditorDrawing::drawEditorCross(firesAt, fired ? kFiredColour : kFireColour);
        return;
    }
    drawLine(position.x, position.y, firesAt.x, firesAt.y, kFireColour, 0);
    if (bAlwaysShowRedArea || editor->editedObject() == this) {
        EditorDrawing::viewArea(firesAt, EditorDrawing::kReachColour);
    }
    for (size_t i = 0; i < kTargetCount; ++i) {
        if (const A99Object* target = targets[i].get()) {
            EditorDrawing::drawEditorArrow(position, target->position, kTargetColour, 0);
            // The label sits halfway along the arrow: a trigger at x 100 and a target at x 300 put
            // it at x 200.
            EditorDrawing::label((position + target->position) * 0.5f, kTargetNumberColour,
                                 formatString(u"%d", int32_t(i)));
        }
    }
}

void EditorTriggerPoint::fire()
{
    // The flag is set but not tested here, so calling again spawns the targets again; the caller
    // must check it first.
    fired = true;
    for (const EditorReference<A99Object>& reference : targets) {
        A99Object* spawner = reference.get();
        if (!spawner) {
            continue;
        }
        // Declared inside the loop so that each target counts from 0, whatever the earlier targets
        // used.
        int32_t spawnSequence = 0;
        VyrBase* spawned = spawner->spawnInGameObject(spawnSequence);
        // Null is a normal result: an EditorZone shows its banner and returns no object to list.
        if (spawned) {
            spawner->getSpawnedObjectList()->local_addChild(spawned);
        }
    }
}
