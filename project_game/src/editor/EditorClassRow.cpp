#include "editor/EditorClassRow.h"

#include "core/Event.h"
#include "core/RuntimeClass.h"
#include "core/Vyr.h"
#include "editor/EditorClassEntry.h"
#include "level/ContextEditor.h"
#include "level/EditorBezierPath.h"
#include "level/EditorCameraRailNode.h"
#include "level/EditorCollisionCircle.h"
#include "level/EditorCrystal.h"
#include "level/EditorKeys.h"
#include "level/EditorLayer.h"
#include "level/EditorLevel.h"
#include "level/EditorObjectCalls.h"
#include "level/EditorSkinnedObject.h"
#include "level/EditorTerrain.h"
#include "level/EditorTriggerPoint.h"
#include "media/VyrInput.h"
#include "scene/FocusManager.h"

namespace {

// The part of the level that holds objects of the object's kind: scenery goes to the front layer.
VyrBase* homeOf(EditorLevel& level, EditorObject& object)
{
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
    if (dynamic_cast<EditorSkinnedObject*>(&object) || dynamic_cast<EditorCrystal*>(&object)) {
        return level.layers[EditorLevel::LAYER_FRONT];
    }
    return level.miscList;
}

}  // namespace

EditorClassRow::EditorClassRow(EditorClassEntry& entry_, GUItheme& theme_)
    : EditorContainerRow(entry_, theme_, false), entry(entry_)
{}

bool EditorClassRow::isPlaceKey(const Event& event) const
{
    return event.code == FocusManager::KEY && vyr->pInput->isKeyPressedWithModifiers(EditorKeys::X, EditorKeys::kCtrl);
}

bool EditorClassRow::handleEvent(Event& event)
{
    if (event.target == this && isPlaceKey(event)) {
        placeNewObject();
        return true;
    }
    return EditorContainerRow::handleEvent(event);
}

bool EditorClassRow::handleBubbleEvent(Event& event)
{
    if (isPlaceKey(event)) {
        placeNewObject();
        return true;
    }
    return EditorContainerRow::handleBubbleEvent(event);
}

EditorObject* EditorClassRow::placeNewObject()
{
    EditorLevel* level = ContextEditor::level();
    VyrBase* made = level ? entry.objectClass->create<VyrBase>() : nullptr;
    auto* object = dynamic_cast<EditorObject*>(made);
    if (!object) {
        delete made;
        return nullptr;
    }
    // The class's construct call first, as the construct row's Ctrl+X runs it before the object is placed: a
    // terrain gets its default strip there.
    RPCEditorObjectConstruct(object).executeWithOrWithoutRole();
    object->netPostReplicate();
    object->netPostReplicateLate();
    VyrBase* home = homeOf(*level, *object);
    home->addChild(object);
    const V3 pointer = static_cast<Context*>(home->findContext())->mousePosition;
    object->editorMoveBy(pointer.x - object->position.x, pointer.y - object->position.y, -object->position.z);
    object->sendOwnEvent(EditorObject::EVENT_CHANGED);
    level->netPostReplicate();
    return object;
}
