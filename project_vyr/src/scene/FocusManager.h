#pragma once
#include <cstdint>

#include "core/ObjectLink.h"
#include "core/V3.h"
#include "core/VyrBase.h"

// Turns each frame's raw input into events for the object tree: picks the object under the pointer, keeps
// the object with the input focus and sends it focus, click, drag, pointer-move and key events.
class FocusManager : public VyrBase {
public:
    static constexpr int32_t FOCUS_LOST = 2;
    static constexpr int32_t FOCUS_GAINED = 3;
    static constexpr int32_t CLICK = 4;
    static constexpr int32_t DRAG = 5;
    static constexpr int32_t KEY = 6;
    static constexpr int32_t POINTER_MOVED = 7;
    // A release this close to its press (virtual-screen units) is a click.
    static constexpr float kClickDistance = 2;

    FocusManager();

    // Once per ticking frame, after the root of the frame was ticked.
    void update(VyrBase* root);
    void setFocus(VyrBase* object);
    // Delivers an event from the sender to the target (to the sender when there is none); true when taken.
    bool sendEvent(int32_t code, VyrBase* sender, VyrBase* target);

    ObjectLink focused;
    ObjectLink hovered;
    V3 pressPosition;

private:
    static bool isInputDisabledUp(const VyrBase* object);
    void sendToFocus(int32_t code);
};
