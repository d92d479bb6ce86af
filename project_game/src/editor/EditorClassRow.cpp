/*
 * Moves a class's prepared object into the edited level on Ctrl+X. The key event bubbles up from
 * the focused row inside, handleBubbleEvent() answers it with placeNewObject(), and that takes the
 * object from the entry, picks a part of the level with homeOf() and moves the object to the
 * pointer. A prepared object can be placed once, since taking it empties the entry and clears the
 * target of the construct call.
 */
#include "editor/EditorClassRow.h"

#include "core/Event.h"
#include "core/PropertyClass.h"
#include "core/Vyr.h"
#include "level/ContextEditor.h"
#include "level/EditorBezierPath.h"
#include "level/EditorCameraRailNode.h"
#include "level/EditorCollisionCircle.h"
#include "level/EditorKeys.h"
#include "level/EditorLayer.h"
#include "level/EditorLevel.h"
#include "level/EditorSkinnedObject.h"
#include "level/EditorTentacle.h"
#include "level/EditorTerrain.h"
#include "level/EditorTriggerPoint.h"
#include "media/VyrInput.h"
#include "net/PropertyRPCBase.h"
#include "net/RPC.h"
#include "scene/FocusManager.h"

namespace {

// The part of the level that holds objects of the object's kind: scenery goes to the front layer.
VyrBase* homeOf(EditorLevel& level, EditorObject& object)
{
    // The first match decides, so a kind derived from another one has to be tested before it.
    if (dynamic_cast<EditorTriggerPoint*>(&object)) {
        return level.triggerList;
    }
    if (dynamic_cast<EditorCollisionCircle*>(&object)) {
        return level.collisionList;
    }
    if (dynamic_cast<EditorCameraRailNode*>(&object)) {
        return level.cameraRailNodeList;
    }
    if (dynamic_cast<EditorTerrain*>(&object)) {
        return level.terrainList;
    }
    if (dynamic_cast<EditorBezierPath*>(&object)) {
        return level.bezierList;
    }
    if (dynamic_cast<EditorSkinnedObject*>(&object) && !dynamic_cast<EditorTentacle*>(&object)) {
        return level.layers[EditorLevel::LAYER_FRONT];
    }
    // Tentacles and crystals too: the game looks for them in the misc list.
    return level.miscList;
}

}  // namespace

EditorClassRow::EditorClassRow(PropertyClass& entry_, GUItheme& theme_)
    : EditorContainerRow(entry_, theme_, false), entry(entry_)
{}

bool EditorClassRow::isPlaceKey(const Event& event) const
{
    return event.code == FocusManager::KEY && vyr->pInput->isKeyPressedWithModifiers(EditorKeys::X, EditorKeys::kCtrl);
}

bool EditorClassRow::handleBubbleEvent(Event& event)
{
    if (isPlaceKey(event)) {
        placeNewObject();
        // The key is consumed even when nothing could be placed, so no outer row acts on it.
        return true;
    }
    return EditorContainerRow::handleBubbleEvent(event);
}

EditorObject* EditorClassRow::takePrepared()
{
    auto* object = dynamic_cast<EditorObject*>(entry.prepared());
    if (!object) {
        return nullptr;
    }
    entry.takePrepared();
    // The construct row must not reach into the object now in the level.
    if (auto* construct = dynamic_cast<PropertyRPCBase*>(static_cast<VyrBase*>(entry.firstChild));
        construct && construct->call) {
        construct->call->target = nullptr;
    }
    return object;
}

EditorObject* EditorClassRow::placeNewObject()
{
    EditorLevel* level = ContextEditor::level();
    // Without a level the object is not taken, so the entry keeps it for a later try.
    EditorObject* object = level ? takePrepared() : nullptr;
    if (!object) {
        return nullptr;
    }
    object->netPostReplicate();
    object->netPostReplicateLate();
    VyrBase* home = homeOf(*level, *object);
    home->addChild(object);
    const V3 at = static_cast<Context*>(home->findContext())->mousePosition;
    // The move is a difference: an object prepared at (5, 5, 3) with the pointer at (100, 40)
    // moves by (95, 35, -3) and ends at (100, 40, 0).
    object->editorMoveBy(at.x - object->position.x, at.y - object->position.y, -object->position.z);
    object->sendOwnEvent(EditorObject::EVENT_CHANGED);
    level->netPostReplicate();
    return object;
}
