/*
 * Turns the focus, pointer and key events of the focused level object into edits of it. handle()
 * is the entry: gaining the focus records the undo position and starts a selection of one, drags
 * move, rotate or scale, and keys go to onKey(). The selection is a chain through nextSelected
 * with the focused object as its head; pointer painting changes it, and moving and duplicating
 * walk it. copyOf() makes a deep copy by writing the object to a packet and reading it back. The
 * state between events lives in the objects and in EditorTools.
 */
#include "editor/EditorGestures.h"

#include <cmath>
#include <memory>
#include <vector>

#include "core/ErrorManager.h"
#include "core/Event.h"
#include "core/ObjectPacket.h"
#include "core/ResourceManager.h"
#include "core/TextUtils.h"
#include "core/Vyr.h"
#include "editor/EditorTiming.h"
#include "editor/EditorTools.h"
#include "level/ContextEditor.h"
#include "level/EditorDrawing.h"
#include "level/EditorKeys.h"
#include "level/EditorLevel.h"
#include "level/EditorObject.h"
#include "level/LevelFile.h"
#include "media/Skin.h"
#include "media/VyrInput.h"
#include "net/NetRole.h"
#include "scene/Console.h"
#include "scene/Context.h"
#include "scene/FocusManager.h"

namespace {

constexpr float kFullTurn = 6.2831855f;
constexpr float kSmallestScale = 0.01f;
constexpr UColor kMeasureColour = 0xFF0080FF;
const V3 kDuplicateOffset(10, -10, 0);

VyrInput& input() { return *vyr->pInput; }

Context& contextOf(EditorObject& object) { return *static_cast<Context*>(object.findContext()); }

// Gives every level object of the copied subtree an identity of its own.
void renumber(VyrBase& copy, ContextEditor* editor)
{
    if (auto* object = dynamic_cast<EditorObject*>(&copy)) {
        // Without a new number the copy would share the original's identity; with no active editor
        // it gets kNoUID instead.
        object->editorObjectUID = editor ? editor->takeEditorObjectUID() : EditorObject::kNoUID;
    }
    for (BasicLink* child = copy.firstChild; child; child = child->next) {
        renumber(*static_cast<VyrBase*>(child), editor);
    }
}

bool inChain(const EditorObject& head, const EditorObject* member)
{
    for (const EditorObject* o = &head; o; o = o->nextSelected) {
        if (o == member) {
            return true;
        }
    }
    return false;
}

EditorObject* hoveredEditorObject()
{
    return dynamic_cast<EditorObject*>(vyr->pFocusManager ? vyr->pFocusManager->hovered.get() : nullptr);
}

// Places the copy of the original right after it and a little aside.
EditorObject* placeCopy(EditorObject& original, std::unique_ptr<EditorObject> made)
{
    // The unique_ptr gives the copy up here, so clearing the caller's vector no longer deletes it.
    EditorObject* copy = made.release();
    if (VyrBase* parent = original.getParent()) {
        parent->insertChildAfter(copy, &original);
    }
    copy->editorMoveBy(kDuplicateOffset.x, kDuplicateOffset.y, kDuplicateOffset.z);
    return copy;
}

// The picker's access to a skin field of the object.
WorldMarkerLayer::Field skinFieldOf(EditorObject& object, EditorObject::SkinField field)
{
    // The setter keeps a reference to the object, so the field must not be used once the object is
    // gone.
    return {[get = field.get]() -> VyrBase* { return get(); },
            [&object, set = field.set](VyrBase* chosen) {
                set(dynamic_cast<Skin*>(chosen));
                object.onXformChanged();
            }};
}

}  // namespace

V3 EditorGestures::mirrored(const V3& s)
{
    // The order of the tests makes each result fall into the next case: (2, 3) gives (-2, 3), then
    // (2, -3), then (2, 3) again, with the sizes kept. Negative y is tested first, so (-2, -3)
    // goes straight back to (2, 3).
    if (s.y < 0) {
        return V3(std::fabs(s.x), std::fabs(s.y), s.z);
    }
    if (s.x > 0) {
        return V3(-s.x, s.y, s.z);
    }
    if (s.y > 0) {
        return V3(std::fabs(s.x), -s.y, s.z);
    }
    return s;
}

float EditorGestures::snapped(float value, int32_t grid)
{
    // With a grid of 10, 17 becomes trunc(22 / 10) * 10 = 20 and 14 becomes trunc(19 / 10) * 10 =
    // 10. The grid must not be 0.
    return static_cast<float>(grid) * std::trunc((value + static_cast<float>(grid / 2)) / static_cast<float>(grid));
}

float EditorGestures::limitedScale(float value)
{
    if (std::fabs(value) >= kSmallestScale) {
        return value;
    }
    // 0.005 becomes 0.01. A scale of exactly 0 would leave a transform without an inverse, which
    // scaleByPointer() needs for the next drag.
    return value > 0 ? kSmallestScale : -kSmallestScale;
}

EditorObject* EditorGestures::copyOf(EditorObject& object)
{
    ObjectPacket packet(LevelFile::kPacketKind, kMostCopied);
    packet.bReplicate = false;
    // An overflow has to show up as failed() below, so that a cut-off object is not read back.
    packet.bFailOnOverflow = true;
    VyrBase* root = &object;
    editorCopyTimed(u"Saving", [&] { packet.doPointer2(root); });
    if (packet.failed()) {
        return nullptr;
    }
    packet.rewindToRead();
    VyrBase* copy = nullptr;
    editorCopyTimed(u"Creation", [&] { copy = packet.readGraph(&EditorObject::classRecord); });
    VYR_CHECK(copy != NULL);
    editorCopyTimed(u"Loading", [&] { renumber(*copy, ContextEditor::active()); });
    return static_cast<EditorObject*>(copy);
}

bool EditorGestures::handle(EditorObject& object, Event& event)
{
    EditorTools& editor = *EditorTools::active();
    switch (event.code) {
    case FocusManager::FOCUS_GAINED:
        // Ctrl+Z returns to this position, so it goes back to where the object was when it got the
        // focus, not by one step.
        editor.undoPosition = object.position;
        editor.editObject(&object);
        // A new focus starts a selection of one; a chain left from an earlier focus would
        // otherwise be moved along.
        object.nextSelected = nullptr;
        return true;
    case FocusManager::FOCUS_LOST:
        // The panel keeps the object when the focus goes to nothing (a click on empty space, the skin picker taking
        // the keys); only within a network game does editing stop then.
        if (!event.related && THEROLE) {
            editor.editObject(nullptr);
        }
        return true;
    case FocusManager::DRAG:
        onDrag(object);
        object.sendOwnEvent(EditorObject::EVENT_EDITED);
        return true;
    case FocusManager::POINTER_MOVED:
        onPointerMoved(object);
        return false;
    case FocusManager::KEY:
        return onKey(object);
    default:
        return false;
    }
}

void EditorGestures::onDrag(EditorObject& object)
{
    const VyrInput& in = input();
    // Rotation wants no modifier, while scaling accepts them, because scaleByPointer() reads them
    // to choose its mode.
    if (in.isDown(EditorKeys::R) && in.modifiers == EditorKeys::kNoModifier) {
        rotateByPointer(object);
    } else if (in.isDown(EditorKeys::S)) {
        scaleByPointer(object);
    } else {
        const V3 d = contextOf(object).mouseDelta;
        for (EditorObject* member = &object; member; member = member->nextSelected) {
            // Whole units only: a pointer step of (2.7, -1.4) moves each selected object by (2,
            // -1).
            member->editorMoveBy(std::trunc(d.x), std::trunc(d.y), 0);
        }
    }
}

void EditorGestures::rotateByPointer(EditorObject& object)
{
    const Context& context = contextOf(object);
    const V3 now = context.mousePosition - object.position;
    const V3 before = context.previousMousePosition - object.position;
    // The object turns by the angle the pointer swept around it: from 0.1 to -0.1 at rotation 0
    // gives -0.2, which the wrap below makes 6.083.
    float angle = std::atan2(now.y, now.x) - std::atan2(before.y, before.x) + object.rotation.z;
    angle = std::fmod(angle, kFullTurn);
    // fmod keeps the sign, so a negative angle needs a full turn added to land between 0 and
    // kFullTurn.
    if (angle < 0) {
        angle += kFullTurn;
    }
    object.editorSetRotation(0, 0, angle);
}

void EditorGestures::scaleByPointer(EditorObject& object)
{
    const Context& context = contextOf(object);
    Matrix4 inverse;
    if (!object.xform.inverse(inverse)) {
        return;
    }
    // Measured in the object's own space, the pointer's two positions give the factor for each
    // axis: x going from 10 to 12 makes fx 1.2.
    const V3 now = inverse.transformCoord(context.mousePosition);
    const V3 before = inverse.transformCoord(context.previousMousePosition);
    const auto ratio = [](float a, float b) { return b == 0 ? 1.0f : std::fabs(a / b); };
    float fx = ratio(now.x, before.x);
    float fy = ratio(now.y, before.y);
    const int32_t modifiers = input().modifiers;
    // Shift alone keeps the axes apart; otherwise both take the mean, so 1.2 and 1.0 become 1.1.
    if (modifiers != EditorKeys::kShift) {
        fx = fy = (fx + fy) / 2;
    }
    if (modifiers == EditorKeys::kAlt) {
        // Alt scales only the axis along which the pointer moved further, the other getting the
        // factor 1; on a tie y is scaled.
        const V3 d = context.mouseDelta;
        (std::fabs(d.x) <= std::fabs(d.y) ? fx : fy) = 1;
    }
    if (modifiers == EditorKeys::kCtrl) {
        object.editorSetScale(1, 1, 1);
        return;
    }
    object.editorSetScale(limitedScale(object.scale.x * fx), limitedScale(object.scale.y * fy), object.scale.z);
}

void EditorGestures::onPointerMoved(EditorObject& object)
{
    EditorObject* over = hoveredEditorObject();
    // The head of the chain is left out here, so it can be neither unlinked nor linked to itself.
    if (!input().mouseButtons[1] || !over || over == &object) {
        return;
    }
    if (input().isDown(EditorKeys::LeftShift)) {
        for (EditorObject* o = &object; o; o = o->nextSelected) {
            if (o->nextSelected == over) {
                o->nextSelected = over->nextSelected;
                over->nextSelected = nullptr;
                return;
            }
        }
    } else if (!inChain(object, over)) {
        // inChain() has ruled out a second entry, which could close the chain into a loop that the
        // walks over it would not leave. New members go right behind the head.
        over->nextSelected = object.nextSelected;
        object.nextSelected = over;
    }
}

bool EditorGestures::onKey(EditorObject& object)
{
    const VyrInput& in = input();
    const auto pressed = [&in](int32_t key) { return in.isKeyPressed(key); };
    const auto ctrl = [&in](int32_t key) { return in.isKeyPressedWithModifiers(key, EditorKeys::kCtrl); };
    const auto plain = [&in](int32_t key) { return in.isKeyPressedWithModifiers(key, EditorKeys::kNoModifier); };
    EditorTools& editor = *EditorTools::active();
    // The object's own keys come first and can take the place of any command below.
    if (object.onEditorKey()) {
        return true;
    }
    if (EditorObject* over = hoveredEditorObject(); ctrl(EditorKeys::L) && over && object.linkObject(*over)) {
        object.sendOwnEvent(EditorObject::EVENT_EDITED);
        return true;
    }
    if (float* radius = object.editableRadius(); radius && in.isKeyDownWithModifiers(EditorKeys::T, 0)) {
        *radius = (contextOf(object).mousePosition - object.position).length();
    } else if (pressed(EditorKeys::Delete)) {
        object.bPendingDelete = object.bPendingDelete || !object.bUndeletable;
    } else if (pressed(EditorKeys::Period) || pressed(EditorKeys::Comma)) {
        reorder(object, pressed(EditorKeys::Period));
        return false;
    } else if (ctrl(EditorKeys::V)) {
        duplicateSelection(object);
    } else if (ctrl(EditorKeys::F)) {
        object.setScale(mirrored(object.scale));
    } else if (ctrl(EditorKeys::B)) {
        if (EditorObject::SkinField field = object.getEditableSkin(); field.set) {
            // Copied out first, since the arguments of the call may be evaluated in any order and
            // one of them moves the field away.
            const RuntimeClass* skinClass = field.skinClass;
            editor.openSkinPicker(&object, skinFieldOf(object, std::move(field)), skinClass);
        }
    } else if (ctrl(EditorKeys::Z)) {
        const V3 back = editor.undoPosition - object.position;
        object.editorMoveBy(back.x, back.y, back.z);
        object.sendOwnEvent(EditorObject::EVENT_EDITED);
    } else if ((plain(EditorKeys::One) || plain(EditorKeys::Two)) && !object.bOwnsSkin && object.pSkin) {
        stepSkinFrame(object, pressed(EditorKeys::Two) ? 1 : -1);
    } else if (ctrl(EditorKeys::G)) {
        const float x = snapped(object.position.x, editor.gridSize);
        const float y = snapped(object.position.y, editor.gridSize);
        object.editorMoveBy(x - object.position.x, y - object.position.y, 0);
        object.sendOwnEvent(EditorObject::EVENT_EDITED);
    } else if (plain(EditorKeys::Up) || plain(EditorKeys::Down) || plain(EditorKeys::Left) ||
               plain(EditorKeys::Right)) {
        const float dx = pressed(EditorKeys::Left) ? -1.0f : pressed(EditorKeys::Right) ? 1.0f : 0.0f;
        const float dy = pressed(EditorKeys::Down) ? -1.0f : pressed(EditorKeys::Up) ? 1.0f : 0.0f;
        object.editorMoveBy(dx, dy, 0);
        // Like reordering, a nudge takes effect but leaves the event unconsumed.
        return false;
    } else {
        return false;
    }
    return true;
}

void EditorGestures::reorder(EditorObject& object, bool toFront)
{
    if (input().isDown(EditorKeys::RightShift)) {
        toFront ? object.moveProxyAfter(nullptr) : object.moveProxyBefore(nullptr);
        return;
    }
    EditorObject* over = hoveredEditorObject();
    // Behind an object, the one under the pointer may be the object itself: then the next one under it counts.
    if (!toFront && over == &object) {
        over = dynamic_cast<EditorObject*>(EditorTools::active()->pickUnderPointer(1));
    }
    if (over && over != &object) {
        toFront ? object.moveProxyAfter(over) : object.moveProxyBefore(over);
    }
}

void EditorGestures::duplicateSelection(EditorObject& object)
{
    if (object.bUnduplicatable) {
        return;
    }
    // The focused object is always first, so index 0 of the originals and of the copies belongs to
    // the head of the new selection.
    std::vector<EditorObject*> originals{&object};
    for (EditorObject* member = object.nextSelected; member; member = member->nextSelected) {
        if (!member->bUnduplicatable) {
            originals.push_back(member);
        }
    }
    // Every copy is made before any is placed, so a selection with an object too large to copy leaves the level as
    // it was.
    std::vector<std::unique_ptr<EditorObject>> copies;
    for (EditorObject* original : originals) {
        copies.emplace_back(original->duplicate());
        // Returning here also deletes the copies already made, as the vector still owns them. The
        // limit is printed as 0x100000 >> 20 = 1 MiB.
        if (!copies.back()) {
            EditorTools::active()->showStatus(
                formatString(u"Nothing was copied: an object of the selection takes more than %d MiB.",
                             kMostCopied >> 20));
            return;
        }
    }
    EditorObject* firstCopy = placeCopy(object, std::move(copies[0]));
    firstCopy->moveProxyAfter(&object);
    // The focus moves before the copies are linked, because handle() clears nextSelected of an
    // object that gains the focus.
    vyr->pFocusManager->setFocus(firstCopy);
    EditorObject* lastCopy = firstCopy;
    for (size_t i = 1; i < originals.size(); ++i) {
        EditorObject* copy = placeCopy(*originals[i], std::move(copies[i]));
        lastCopy->nextSelected = copy;
        lastCopy = copy;
    }
}

void EditorGestures::stepSkinFrame(EditorObject& object, int32_t step)
{
    const std::u16string name = vyr->pResourceManager->getResourceName(object.pSkin);
    const size_t colon = name.find(u':');
    if (colon == std::u16string::npos) {
        return;
    }
    // A name such as "walls:3" is split at the colon, and a step of 1 then looks for "walls:4".
    const int32_t frame = toInt(name.substr(colon + 1));
    const std::u16string next = formatString(u"%s:%d", name.substr(0, colon), frame + step);
    // When the lookup yields no Skin, the object keeps the one it has.
    if (auto* skin = dynamic_cast<Skin*>(vyr->pResourceManager->find(false, next))) {
        object.setSkin(skin);
    }
}

void EditorGestures::renderMeasure(EditorObject& object)
{
    if (!input().isDown(EditorKeys::LeftShift)) {
        return;
    }
    const V3 pointer = vyr->currentContext ? vyr->currentContext->mousePosition : V3();
    const V3 d = pointer - object.position;
    EditorDrawing::drawEditorArrow(object.position, pointer, kMeasureColour, 0);
    // With the object at (0, 0) and the pointer at (30, 40) the labels read 50.0, 0.927 rad and
    // 53.1 deg.
    const double angle = std::atan2(d.y, d.x);
    EditorDrawing::label(pointer + V3(0, -15, 0), kMeasureColour, formatString(u"%.1lf", double(d.length())));
    EditorDrawing::label(pointer + V3(0, -25, 0), kMeasureColour, formatString(u"%.3lf rad", angle));
    EditorDrawing::label(pointer + V3(0, -35, 0), kMeasureColour, formatString(u"%.1lf deg", angle * 360 / kFullTurn));
}
