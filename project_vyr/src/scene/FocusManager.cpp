/*
 * Compares the pointer and key state of one frame with the object under the pointer and turns it
 * into events. A press moves the focus to the hovered object, and click, drag, move and key events
 * then go to the focused object, wherever the pointer is by then. That is why update settles the
 * focus before it sends anything else.
 */
#include "scene/FocusManager.h"

#include "core/Event.h"
#include "core/Logger.h"
#include "core/Vyr.h"
#include "media/TouchRecord.h"
#include "media/VyrInput.h"
#include "net/NetRole.h"
#include "platform/input/KeyCodes.h"

FocusManager::FocusManager() : focused(nullptr), hovered(nullptr)
{
    VYR_LOG(u"Starting...");
}

bool FocusManager::isInputDisabledUp(const VyrBase* object)
{
    for (const VyrBase* o = object; o; o = o->getParent()) {
        if (o->bInputDisabled) {
            return true;
        }
    }
    return false;
}

bool FocusManager::sendEvent(int32_t code, VyrBase* sender, VyrBase* target)
{
    Event event;
    event.code = code;
    event.sender = sender;
    // With nothing focused, sendToFocus passes a null target, so the event goes to the focus
    // manager itself.
    event.target = target ? target : sender;
    event.dispatcher = this;
    return VyrBase::deliverEvent(event);
}

void FocusManager::setFocus(VyrBase* object)
{
    VyrBase* old = focused.get();
    if (object == old) {
        return;
    }
    if (old) {
        Event event;
        event.code = FOCUS_LOST;
        event.sender = this;
        event.target = old;
        event.dispatcher = this;
        event.related = object;
        VyrBase::deliverEvent(event);
    }
    // The old object is told first, while it still holds the focus, and learns its successor from
    // related.
    focused.set(object);
    if (focused.get()) {
        sendEvent(FOCUS_GAINED, this, focused.get());
    }
}

void FocusManager::sendToFocus(int32_t code) { sendEvent(code, this, focused.get()); }

void FocusManager::update(VyrBase* root)
{
    VyrInput& input = *vyr->pInput;
    int32_t skip = input.isDown(KeyCode::Tab) ? 1 : 0;
    hovered.set(root ? root->pick(skip) : nullptr);

    VyrBase* focus = focused.get();
    if (focus && (focus->bSuspended || isInputDisabledUp(focus))) {
        setFocus(nullptr);
    }
    TouchRecord* first = input.getTouch(0);
    if (first && first->bPressed) {
        pressPosition = input.pointerPos;
        VyrBase* over = hovered.get();
        // A press on empty space clears the focus, since a null object does not count as disabled;
        // a press on a disabled object leaves the focus where it was.
        if (focused.get() != over && !isInputDisabledUp(over)) {
            setFocus(over);
        }
    }
    // Pressed at (100, 50) and released at (101, 51), the distance is about 1.4, a click; released
    // at (102, 50) it is 2, which is not.
    if (first && first->bReleased && (input.pointerPos - pressPosition).length() < kClickDistance) {
        sendToFocus(CLICK);
    }
    if (input.pointerDelta != V3()) {
        sendToFocus(POINTER_MOVED);
        // The movement of the poll that brings the press came before the button went down: it drags nothing, or a
        // quick click would throw what it presses by the way the pointer came.
        if (first && first->bDown && !first->bPressed) {
            sendToFocus(DRAG);
        }
    }
    if (input.getKeyWithRepeat() != 0 || input.typedChar != 0) {
        sendToFocus(KEY);
    }
    NetRole::setCurrent(nullptr);
}
