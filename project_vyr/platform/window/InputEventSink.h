#pragma once
#include <cstdint>

// Receives the program window's pointer and character events. The input service registers itself with
// setInputEventSink while it exists; events arriving while none is registered are dropped.
// Positions are client pixels with the origin at the top left.
class InputEventSink {
public:
    enum class TouchPhase { Down, Up, Move };

    virtual ~InputEventSink() = default;
    virtual void onMouseMove(int32_t x, int32_t y) = 0;
    // Button 0 left, 1 right, 2 middle.
    virtual void onMouseButton(int32_t x, int32_t y, int32_t button, bool down) = 0;
    // One notch is 120.
    virtual void onMouseWheel(int32_t delta) = 0;
    virtual void onTouch(int32_t x, int32_t y, int64_t contactId, TouchPhase phase) = 0;
    // One UTF-16 unit; Backspace, Tab, Enter and Escape arrive as 8, 9, 13 and 27.
    virtual void onCharacter(char16_t unit) = 0;
    // A game controller was pulled out (its instance id).
    virtual void onControllerRemoved(int32_t instance) = 0;
};

void setInputEventSink(InputEventSink* sink);
InputEventSink* getInputEventSink();
