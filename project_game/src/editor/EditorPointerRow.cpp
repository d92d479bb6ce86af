/*
 * Lets a pointer property be set from the level and shows where it leads. While the row's text
 * field has the focus, handleCaptureEvent() looks for the key commands before the event is passed
 * on: choosing a skin, taking what is under the pointer, or going to the pointee. takeableFrom()
 * decides what fits for both the key and the row's tint, so the two agree. render() also draws a
 * line to a pointee that is no resource, across contexts if need be.
 */
#include "editor/EditorPointerRow.h"

#include "core/Event.h"
#include "core/Property.h"
#include "core/PropertyPointer.h"
#include "core/TextUtils.h"
#include "core/Vyr.h"
#include "editor/EditorTools.h"
#include "editor/WorldMarkerLayer.h"
#include "level/EditorDrawing.h"
#include "level/EditorKeys.h"
#include "media/Camera.h"
#include "media/ImmediateDraw.h"
#include "media/Skin.h"
#include "media/VyrGraphics.h"
#include "media/VyrInput.h"
#include "scene/Context.h"
#include "scene/FocusManager.h"
#include "widgets/GUIitemTextField.h"

namespace {
constexpr UColor kLinkColour = 0xFF808080;
constexpr UColor kPlainTint = 0xFFFFFFFF;
constexpr int32_t kPointeeRingPoints = 64;

// The nearest context from the object up; null for an object outside every context.
Context* enclosingContext(VyrBase* object)
{
    for (VyrBase* o = object; o; o = o->getParent()) {
        if (auto* context = dynamic_cast<Context*>(o)) {
            return context;
        }
    }
    return nullptr;
}

}  // namespace

EditorPointerRow::EditorPointerRow(PropertyPointer& pointer_, GUItheme& theme_)
    : EditorValueRow(pointer_, theme_), pointer(pointer_)
{}

bool EditorPointerRow::isResource() const { return (pointer.flags & PROPERTY_RESOURCE) != 0; }

VyrBase* EditorPointerRow::takeableFrom(VyrBase* object) const
{
    if (!object) {
        return nullptr;
    }
    if (!isResource()) {
        return object->getClass()->isKindOf(pointer.pointee) ? object : nullptr;
    }
    auto* shown = dynamic_cast<Renderable*>(object);
    // For a resource the object's skin is what counts; an object without a skin, or with one it
    // owns itself, offers nothing.
    if (!shown || shown->bOwnsSkin || !shown->pSkin) {
        return nullptr;
    }
    return shown->pSkin->getClass()->isKindOf(pointer.pointee) ? shown->pSkin : nullptr;
}

bool EditorPointerRow::handleCaptureEvent(Event& event)
{
    if (event.code != FocusManager::KEY || event.target != textField) {
        return EditorValueRow::handleCaptureEvent(event);
    }
    const VyrInput& input = *vyr->pInput;
    const auto ctrl = [&input](int32_t key) { return input.isKeyPressedWithModifiers(key, EditorKeys::kCtrl); };
    EditorTools* editor = EditorTools::active();
    if (ctrl(EditorKeys::B) && isResource() && editor) {
        // The object the panel edits hears of the choice, as when the picker is opened on the object itself, and
        // draws the new picture at once.
        PropertyPointer* field = &pointer;
        // The lambdas hold the property's address and not the row, so the picker can go on without
        // the row, but not without the property.
        editor->openSkinPicker(editor->editedObject(),
                               WorldMarkerLayer::Field{[field] { return field->getPointer(); },
                                                       [field](VyrBase* r) { field->setPointer(r); }},
                               pointer.pointee);
        return true;
    }
    if (ctrl(EditorKeys::G)) {
        if (VyrBase* taken = takeableFrom(vyr->pFocusManager->hovered.get())) {
            pointer.setPointer(taken);
            sendChanged();
        }
        // Consumed even when nothing fits, so the key is not handled as input to the field.
        return true;
    }
    // The object or resource pointed to (a skin row's skin too) shows its own values.
    if (ctrl(EditorKeys::F) && editor) {
        VyrBase* target = pointer.getPointer();
        editor->editObject(target);
        vyr->pFocusManager->setFocus(target);
        return true;
    }
    return EditorValueRow::handleCaptureEvent(event);
}

bool EditorPointerRow::hasFocusInside() const
{
    const VyrBase* focused = vyr->pFocusManager ? vyr->pFocusManager->focused.get() : nullptr;
    return focused && focused->isDescendantOf(this);
}

void EditorPointerRow::render()
{
    EditorValueRow::render();
    // Set back each time, so the tint goes once the focus or the pointer has left.
    color = kPlainTint;
    VyrBase* over = vyr->pFocusManager ? vyr->pFocusManager->hovered.get() : nullptr;
    if (over && hasFocusInside()) {
        color = takeableFrom(over) ? kCanTake : kCannotTake;
    }
    renderLinkToPointee();
}

bool EditorPointerRow::excludedFromPicking(const VyrBase& object)
{
    for (const VyrBase* o = &object; o; o = o->getParent()) {
        if (o->bInputDisabled) {
            return true;
        }
    }
    return false;
}

void EditorPointerRow::renderLinkToPointee()
{
    // A resource counts as no pointee here, so it gets neither line nor ring.
    auto* pointee = dynamic_cast<Renderable*>(isResource() ? nullptr : pointer.getPointer());
    auto* pointeeContext = pointee ? enclosingContext(pointee) : nullptr;
    auto* ownContext = enclosingContext(this);
    if (!pointeeContext || !ownContext || !pointeeContext->camera || !ownContext->camera) {
        return;
    }
    // The pointee may be in another context with its own camera, so its centre is mapped into this
    // row's context before the line is drawn.
    const V3 to = ownContext->mapPoint(pointeeContext, pointee->boundsCenter);
    drawLine(boundsCenter.x, boundsCenter.y, to.x, to.y, kLinkColour, kLinkColour);
    // The pointee's bounds as they look on the screen: its radius shrinks as its camera moves back.
    // An object the pointer can never pick is not ringed as if it could be.
    const float distance = -pointeeContext->camera->position.z;
    // A camera at z = -400 gives a distance of 400. At 0 or less only the line is drawn, which
    // also keeps the division below from meeting a zero.
    if (distance > 0 && vyr->pVyrGraphics && !excludedFromPicking(*pointee)) {
        const float halfWidth = float(vyr->pVyrGraphics->virtualWidth) / 2;
        // With a virtual width of 800 and a bounds radius of 50, the ring's radius is 50 at
        // distance 400 and 25 at distance 800.
        EditorDrawing::ring(to, pointee->boundsRadius * halfWidth / distance, kLinkColour, kPointeeRingPoints);
    }
}
