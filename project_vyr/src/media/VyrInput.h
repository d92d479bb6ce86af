#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/RuntimeClass.h"
#include "core/V3.h"
#include "core/VyrBase.h"
#include "media/ScreenMapping.h"
#include "platform/input/JoystickState.h"
#include "platform/input/SdlKeyboard.h"
#include "platform/window/InputEventSink.h"

class SdlControllers;
class TouchRecord;
class ScriptedInput;

// The engine's input service: one picture of the input per frame. A table of 456 input codes with their
// state in this poll and the previous one (keyboard codes 0..255, then 48 codes for each of four
// controllers from 256), the modifier combination, a repeated key, controller directions, the pointer in
// virtual-screen units fed by the mouse or the first touch, pointer records with their phases, four mouse
// buttons and the characters typed since the last frame. Pointer and character events come from the window; a test
// script feeds the same tables.
class VyrInput : public InputEventSink {
public:
    static RuntimeClass classRecord;

    static constexpr int32_t kCodeCount = 456;
    static constexpr int32_t kKeyboardCodes = 256;
    static constexpr int32_t kMaxJoysticks = 4;
    static constexpr int32_t kJoystickFirstCode = 256;
    static constexpr int32_t kJoystickCodes = 48;
    static constexpr int32_t kJoystickButtonOffset = 16;
    static constexpr int32_t kJoystickButtons = 32;
    static constexpr int32_t kMouseButtons = 4;
    static constexpr int32_t MODE_MOUSE = 1;
    static constexpr int32_t MODE_TOUCH = 2;

    VyrInput();
    virtual const RuntimeClass* getClass() const { return &classRecord; }
    ~VyrInput() override;
    // Losing the window focus (3 to 2) drops every pointer record and the mouse-button states.
    virtual void onVYRmodeChange(int32_t previousMode, int32_t newMode);

    VyrInput(const VyrInput&) = delete;
    VyrInput& operator=(const VyrInput&) = delete;

    // The pointer starts in the middle of the virtual screen, in touch mode.
    void initPointer();
    // Once per ticking frame, after the frame counter moved on.
    void poll();
    // The test script's actions of the frame about to start (called before the frame counter moves on).
    void playScript(int64_t frame);
    bool isScriptQuitRequested() const;

    bool isDown(int32_t code) const { return (keyState[code] & 0x80) != 0; }
    bool wasDown(int32_t code) const { return (prevKeyState[code] & 0x80) != 0; }
    bool isKeyPressed(int32_t code) const { return isDown(code) && !wasDown(code); }
    // Down at the previous poll and up now.
    bool isKeyReleased(int32_t code) const { return wasDown(code) && !isDown(code); }
    bool isKeyPressedWithModifiers(int32_t code, int32_t combination) const
    {
        return isKeyPressed(code) && modifiers == combination;
    }
    bool isKeyDownWithModifiers(int32_t code, int32_t combination) const
    {
        return isDown(code) && modifiers == combination;
    }
    // A code that went down this frame (the lowest), or the held one when its repeat is due, or 0.
    int32_t getKeyWithRepeat();

    V3 getJoystickAxes(int32_t j) const;
    V3 getJoystickHat(int32_t j) const;
    V3 getJoystickDirection(int32_t j) const;

    void setInputMode(int32_t mode);
    void setMousePosition(float x, float y, float z);
    TouchRecord* getTouch(int32_t n) const;
    TouchRecord* findTouch(int32_t id) const;
    bool isTouchPressed(int32_t n) const;
    bool isTouchReleased(int32_t n) const;
    bool isTouchDown(int32_t n) const;
    VyrBase* getTouchHandler(int32_t n) const;
    bool isAnyPointerPressed() const;
    bool isAnyPointerReleased() const;
    // Whether any pointer record is held down now (pressed in this poll or before).
    bool isAnyPointerDown() const;
    int32_t countTouchesWithUsage3() const;
    // A record that clicks at the pointer: pressed in the next poll, released with bClicked in the one after.
    void synthesizeClick();
    // The state for the debug display: the mode and pointer, the pointer records' and mouse buttons' flags,
    // the controllers and one line per pointer record.
    std::vector<std::u16string> debugLines() const;

    void setRawMousePosition(int32_t x, int32_t y);
    void mouseButtonDown(int32_t button);
    void mouseButtonUp(int32_t button);
    void addWheelDelta(int32_t delta) { rawWheel += delta; }

    // Window events.
    void onMouseMove(int32_t x, int32_t y) override;
    void onMouseButton(int32_t x, int32_t y, int32_t button, bool down) override;
    void onMouseWheel(int32_t delta) override { addWheelDelta(delta); }
    void onTouch(int32_t x, int32_t y, int64_t contactId, TouchPhase phase) override;
    // Every character typed before a frame reaches it, in the order typed, so fast typing loses none.
    void onCharacter(char16_t unit) override;
    // The pulled-out controller's buttons and directions read as released from then on.
    void onControllerRemoved(int32_t instance) override;

    // The keyboard of one frame: its codes in this poll and the previous one, the modifiers and the characters typed.
    struct KeyboardFrame {
        std::array<uint8_t, kKeyboardCodes> keys{};
        std::array<uint8_t, kKeyboardCodes> prevKeys{};
        int32_t modifiers = 0;
        char16_t typedChar = 0;
        std::u16string typedText;
    };
    // Takes this frame's keyboard away: until it is given back every key reads as up in both polls, with no
    // modifier and nothing typed. The debug console takes it from the screens beneath it while it is open.
    KeyboardFrame takeKeyboard();
    void giveBackKeyboard(KeyboardFrame frame);

    // Holds or releases an input code as a device would; the script drives codes through this.
    void setScriptedCode(int32_t code, bool down);

    // The virtual screen and viewport of the graphics service; before it exists, an 800 x 480 window that
    // shows the virtual screen one to one.
    static ScreenMapping screenMapping();
    V3 windowToVirtual(const V3& p) const { return screenMapping().windowToVirtual(p); }
    V3 virtualToWindow(const V3& p) const { return screenMapping().virtualToWindow(p); }

    std::array<std::u16string, kCodeCount> keyNames;
    int32_t inputMode = 0;
    int32_t modifiers = 0;
    // The first character typed since the last frame (0 when none), and all of them in the order typed; the frame
    // loop clears both at the end of every frame.
    char16_t typedChar = 0;
    std::u16string typedText;
    VyrBase pointers;
    V3 pointerPos;
    V3 pointerDelta;
    bool bTrackKeyboard = true;
    std::array<uint8_t, kCodeCount> keyState{};
    std::array<uint8_t, kCodeCount> prevKeyState{};
    double repeatRate = 0.1;
    double repeatDelay = 0.25;
    double repeatTimer = 0;
    int32_t repeatKey = 0;
    bool bTrackJoystick = true;
    int32_t numJoysticks = 0;
    double joystickDeadZone = 0.2;
    std::array<JoystickState, kMaxJoysticks> joystickState{};
    std::array<std::u16string, kMaxJoysticks> joystickNames;
    std::array<bool, kMouseButtons> mouseButtons{};
    std::array<bool, kMouseButtons> prevMouseButtons{};
    std::array<int32_t, kMouseButtons> mouseButtonEvents{};
    std::array<int32_t, kMouseButtons> mouseButtonFrames{-1, -1, -1, -1};
    int32_t rawMouseX = 0;
    int32_t rawMouseY = 0;
    int32_t rawWheel = 0;

private:
    void readConfiguration();
    void openControllers();
    void readKeyboard();
    void readControllers();
    void updatePointerPosition();
    void mergeCodes();
    void computeModifiers();
    // A new pointer record at window position (x, y) with the contact id, appended to the list.
    TouchRecord* addRecord(float x, float y, int32_t tag, double now, int32_t nextFrame);
    double now() const;
    bool touchFlag(int32_t n, bool TouchRecord::*flag) const;
    bool anyTouchFlag(bool TouchRecord::*flag) const;
    int32_t nextFrame() const;

    SdlKeyboard keyboardDevice;
    std::unique_ptr<SdlControllers> controllers;
    // Codes as the devices last read them, and codes the test script holds down.
    std::array<uint8_t, kCodeCount> deviceState{};
    std::array<uint8_t, kCodeCount> scriptedState{};
    std::unique_ptr<ScriptedInput> script;
};
