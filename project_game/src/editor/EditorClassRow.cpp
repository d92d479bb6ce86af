#include "editor/EditorClassRow.h"

#include <memory>

#include "core/ChildIterator.h"
#include "core/Event.h"
#include "core/PropertyContainer.h"
#include "core/RuntimeClass.h"
#include "core/TextUtils.h"
#include "core/Vyr.h"
#include "editor/EditorClassEntry.h"
#include "editor/EditorPropertyRow.h"
#include "editor/EditorTools.h"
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
#include "media/Camera.h"
#include "media/VyrInput.h"
#include "net/PropertyRPCBase.h"
#include "net/RPC.h"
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
    if (dynamic_cast<EditorSkinnedObject*>(&object) && !dynamic_cast<EditorTentacle*>(&object)) {
        return level.layers[EditorLevel::LAYER_FRONT];
    }
    // Tentacles and crystals too: the game looks for them in the misc list.
    return level.miscList;
}

// The object's own construct action with its default arguments, as the construct row's Ctrl+X runs it: a terrain
// gets its default strip there, a skin path its picture and two vertices.
void runConstruct(EditorObject& object)
{
    // A class with a construct action of its own lists it after its base's: the last one is the class's.
    const std::unique_ptr<PropertyContainer> tree(object.createPropertyTree());
    PropertyRPCBase* construct = nullptr;
    for (ChildIterator it(tree.get()); !it.bDone; it.next()) {
        auto* call = dynamic_cast<PropertyRPCBase*>(it.current);
        construct = call && call->name == u"construct" ? call : construct;
    }
    if (construct) {
        construct->call->executeWithOrWithoutRole();
    }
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
        if (EditorTools* editor = EditorTools::active(); editor && level) {
            editor->showStatus(formatString(u"%s is the base of other classes: choose one of those to place.",
                                            entry.objectClass->getName()));
        }
        return nullptr;
    }
    runConstruct(*object);
    object->netPostReplicate();
    object->netPostReplicateLate();
    VyrBase* home = homeOf(*level, *object);
    home->addChild(object);
    const Context& context = *static_cast<Context*>(home->findContext());
    // With the pointer on the panel the object would land hidden under it: it goes to the middle of the view.
    const bool onPanel = dynamic_cast<EditorPropertyRow*>(vyr->pFocusManager->hovered.get()) != nullptr;
    const V3 at = onPanel && context.camera ? context.camera->position : context.mousePosition;
    object->editorMoveBy(at.x - object->position.x, at.y - object->position.y, -object->position.z);
    object->sendOwnEvent(EditorObject::EVENT_CHANGED);
    level->netPostReplicate();
    if (EditorTools* editor = EditorTools::active()) {
        const std::u16string placed =
            object->editorName() + u" placed";
        editor->showStatus(onPanel ? placed + u" in the middle of the view: the pointer was on the list."
                                   : placed + u" at the pointer.");
    }
    return object;
}
