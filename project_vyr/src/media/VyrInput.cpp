/*
 * Gathers mouse, touch, keyboard, character, controller and scripted input and offers it to the
 * program as a state per frame. Window events arrive through the on... handlers and are stored as
 * raw positions, button events, typed text and touch records; poll then turns what has gathered
 * into the current state and keeps the previous one, so that presses show as a difference between
 * the two. Keys and controller directions and buttons share one table of codes, in which a
 * script's codes are merged with the devices' own. Mouse and touch both feed one list of touch
 * records and one pointer position, and the input mode decides which of them moves the pointer.
 */
#include "media/VyrInput.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include "core/ChildIterator.h"
#include "core/Logger.h"
#include "media/MemoryIniFile.h"
#include "core/RunOptions.h"
#include "core/TimeKeeper.h"
#include "core/Vyr.h"
#include "media/ScriptedInput.h"
#include "media/TouchRecord.h"
#include "media/VyrGraphics.h"
#include "platform/input/KeyCodes.h"
#include "platform/input/SdlControllers.h"
#include "platform/window/ProgramWindow.h"

RuntimeClass VyrInput::classRecord(classNameHash(u"VyrInput"), u"VyrInput", &VyrInput::classRecord, nullptr);

namespace {

constexpr char16_t kInputSection[] = u"VyrInput";
constexpr char16_t kEnumerateLabel[] = u"VyrInput::enumerateCallback";
// Opening the controllers is part of the service's construction.
constexpr char16_t kConstructLabel[] = u"VyrInput::VyrInput";
// Raw axis values are divided by this, so a stick at 1000 reads as 1.
constexpr float kAxisRange = 1000;
// A direction counts as a pressed code only beyond this value; exactly half way does not.
constexpr float kDirectionThreshold = 0.5f;

// The high bit marks a code as held; the other bits are ignored.
bool down(uint8_t state) { return (state & 0x80) != 0; }

// A stick component with the dead zone cut out and the rest stretched back to -1..1.
float applyDeadZone(float v, double deadZone)
{
    // With a dead zone of 0.2, a value of 0.1 gives 0, 0.6 gives (0.6 - 0.2) / 0.8 = 0.5, and 1
    // stays 1. The output thus starts from 0 at the edge of the zone instead of jumping.
    if (std::fabs(v) <= deadZone) {
        return 0;
    }
    // Keeps the division below from a zero or negative divisor when the configured zone covers the
    // whole range.
    if (deadZone >= 1) {
        return 0;
    }
    const float sign = v > 0 ? 1.0f : -1.0f;
    return std::clamp(sign * static_cast<float>((std::fabs(v) - deadZone) / (1 - deadZone)), -1.0f, 1.0f);
}

bool inRange(int32_t p, int32_t low, int32_t high) { return p >= low && p <= high; }

}  // namespace

VyrInput::VyrInput()
{
    // Every slot gets a placeholder such as "(1) --" first; openControllers then overwrites the
    // names of the slots it fills.
    for (int32_t j = 0; j < kMaxJoysticks; ++j) {
        joystickNames[j] = formatString(u"(%d) --", j + 1);
    }
    VYR_LOG(u"Starting...");
    readConfiguration();
    if (bTrackKeyboard) {
        VYR_LOG(u"Grabbing keyboard.");
    }
    if (bTrackJoystick) {
        openControllers();
    }
    if (!runOptions().inputScript.empty()) {
        script = std::make_unique<ScriptedInput>(runOptions().inputScript);
    }
    // Registering comes last, so events reach the object only once its configuration is read and
    // the controllers are open.
    setInputEventSink(this);
    VYR_LOG(u"Started.");
}

VyrInput::~VyrInput()
{
    // Another object may have registered itself since; its registration must not be cleared.
    if (getInputEventSink() == this) {
        setInputEventSink(nullptr);
    }
}

// Without a user configuration the members keep the values they already have.
void VyrInput::readConfiguration()
{
    MemoryIniFile* c = vyr ? vyr->pUserConfig : nullptr;
    if (!c) {
        return;
    }
    // A missing key is written with its fallback before it is read, so the configuration ends up
    // holding an entry for each setting used here.
    auto readBool = [c](const char16_t* key, bool fallback) {
        if (!c->hasKey(kInputSection, key)) {
            c->setBool(kInputSection, key, fallback);
        }
        return c->getBool(kInputSection, key);
    };
    auto readReal = [c](const char16_t* key, double fallback) {
        if (!c->hasKey(kInputSection, key)) {
            c->setDouble(kInputSection, key, fallback);
        }
        return c->getDouble(kInputSection, key);
    };
    bTrackKeyboard = readBool(u"bTrackKeyboard", true);
    bTrackJoystick = readBool(u"bTrackJoystick", true);
    joystickDeadZone = readReal(u"joystickDeadZone", 0.2);
    repeatRate = readReal(u"repeatRate", 0.1);
    repeatDelay = readReal(u"repeatDelay", 0.25);
}

void VyrInput::openControllers()
{
    controllers = std::make_unique<SdlControllers>();
    const std::vector<std::u16string> leftOut = controllers->openAttached();
    auto enumerating = [](const std::u16string& name) {
        VYR_LOG_AS(kEnumerateLabel, u"Enumerating joystick: %s (%s)", name, name);
    };
    // Each pass adds one controller at most, so numJoysticks cannot exceed the number of slots.
    // The log counts controllers from 0, the stored name from 1.
    for (int32_t j = 0; j < kMaxJoysticks; ++j) {
        const std::u16string name = controllers->productName(j);
        if (name.empty()) {
            continue;
        }
        enumerating(name);
        VYR_LOG_AS(kEnumerateLabel, u"Using '%s' as joystick %d.", name, numJoysticks);
        joystickNames[numJoysticks] = formatString(u"(%d) %s", numJoysticks + 1, name);
        ++numJoysticks;
    }
    for (const std::u16string& name : leftOut) {
        enumerating(name);
        VYR_LOG_AS(kEnumerateLabel, u"Too many joysticks.");
    }
    if (numJoysticks == 0) {
        VYR_LOG_AS(kConstructLabel, u"Did not find any joysticks.");
    }
}

// Falls back to a default mapping while there is no graphics service.
ScreenMapping VyrInput::screenMapping()
{
    if (!vyr || !vyr->pVyrGraphics) {
        return {};
    }
    return vyr->pVyrGraphics->screenMapping();
}

// Puts the pointer in the middle of the virtual screen, (400, 240) for 800x480. The position is
// set before the mode because a change of mode passes the current position on.
void VyrInput::initPointer()
{
    const ScreenMapping mapping = screenMapping();
    pointerPos = {static_cast<float>(mapping.virtualWidth / 2), static_cast<float>(mapping.virtualHeight / 2), 0};
    setInputMode(MODE_TOUCH);
}

// Reacts only to the step from running to paused and back; other changes of mode are ignored.
void VyrInput::onVYRmodeChange(int32_t previousMode, int32_t newMode)
{
    if (previousMode == Vyr::MODE_OK && newMode == Vyr::MODE_PAUSED) {
        // The loop ends only because destroying a record takes it out of the list.
        while (pointers.lastChild) {
            pointers.lastChild->destroy();
        }
        // Current and previous buttons are cleared together; otherwise a button held at the pause
        // would look like a release.
        mouseButtons.fill(false);
        prevMouseButtons.fill(false);
        keyboardDevice.setFocus(false);
    } else if (previousMode == Vyr::MODE_PAUSED && newMode == Vyr::MODE_OK) {
        keyboardDevice.setFocus(true);
    }
}

double VyrInput::now() const { return vyr && vyr->pTimeKeeper ? vyr->pTimeKeeper->getTime() : 0; }
// Touch records are stamped one ahead of the frame counter. Without the engine object the stamp is
// 1.
int32_t VyrInput::nextFrame() const { return vyr ? vyr->frameCounter + 1 : 1; }

void VyrInput::playScript(int64_t frame)
{
    if (script) {
        script->feed(*this, frame);
    }
}

bool VyrInput::isScriptQuitRequested() const { return script && script->isQuitRequested(); }

// Runs once a frame. The previous states are saved before new ones are read, and the codes are
// merged last, after keyboard and controllers have written theirs.
void VyrInput::poll()
{
    // The timer is refilled one poll after it ran out, so getKeyWithRepeat finds it at or below
    // zero for a single poll per repeat. With a delay of 0.25, a rate of 0.1 and frames of 0.06, a
    // held key repeats at the fifth poll after the press and then at every second one.
    if (repeatTimer <= 0) {
        repeatTimer = repeatRate;
    }
    repeatTimer -= vyr ? vyr->getFrameDuration() : 0;

    prevMouseButtons = mouseButtons;
    for (int32_t b = 0; b < kMouseButtons; ++b) {
        // An event of 1 means held and 2 means pressed and released within one frame. The 2 is
        // reported as down for this poll and then cleared, so a quick click is not lost.
        mouseButtons[b] = mouseButtonEvents[b] != 0;
        if (mouseButtonEvents[b] == 2) {
            mouseButtonEvents[b] = 0;
        }
    }
    prevKeyState = keyState;
    if (bTrackKeyboard) {
        readKeyboard();
    }
    // The touch records are ticked first because the pointer takes its position from the first of
    // them.
    pointers.tick(0, 0);
    updatePointerPosition();
    if (bTrackJoystick) {
        readControllers();
    }
    mergeCodes();
}

void VyrInput::readKeyboard()
{
    std::array<uint8_t, kKeyboardCodes> keys{};
    // Reading goes through a local array, so a failed read leaves the last known keys untouched.
    // The device is acquired again for the next poll.
    if (!keyboardDevice.read(keys)) {
        keyboardDevice.acquire();
        return;
    }
    // Only the keyboard's part of the table is written; the controllers' codes lie outside it.
    std::copy(keys.begin(), keys.end(), deviceState.begin());
}

void VyrInput::updatePointerPosition()
{
    const V3 old = pointerPos;
    if (inputMode == MODE_MOUSE) {
        // The wheel travels along as z and is not clamped below. In touch mode without a touch the
        // pointer stays where it was.
        pointerPos = windowToVirtual(V3(static_cast<float>(rawMouseX), static_cast<float>(rawMouseY),
                                        static_cast<float>(rawWheel)));
    } else if (TouchRecord* first = getTouch(0)) {
        pointerPos = first->logicalPos;
    }
    // The movement is taken before clamping, so a mouse pushed past the edge still reports some.
    // From 790 to 810 on a screen 800 wide the delta is 20 while the pointer stops at 800.
    pointerDelta = pointerPos - old;
    const ScreenMapping mapping = screenMapping();
    pointerPos.x = std::clamp(pointerPos.x, 0.0f, static_cast<float>(mapping.virtualWidth));
    pointerPos.y = std::clamp(pointerPos.y, 0.0f, static_cast<float>(mapping.virtualHeight));
}

void VyrInput::readControllers()
{
    for (int32_t j = 0; j < numJoysticks; ++j) {
        // A controller that cannot be read keeps the codes of its last successful read.
        if (!controllers->read(j, joystickState[j])) {
            continue;
        }
        // Each controller owns a block of codes: up, down, left and right first, then its buttons
        // from kJoystickButtonOffset on.
        const int32_t base = kJoystickFirstCode + kJoystickCodes * j;
        const V3 d = getJoystickDirection(j);
        deviceState[base] = d.y > kDirectionThreshold ? 0x80 : 0;
        deviceState[base + 1] = d.y < -kDirectionThreshold ? 0x80 : 0;
        deviceState[base + 2] = d.x < -kDirectionThreshold ? 0x80 : 0;
        deviceState[base + 3] = d.x > kDirectionThreshold ? 0x80 : 0;
        for (int32_t b = 0; b < kJoystickButtons; ++b) {
            deviceState[base + kJoystickButtonOffset + b] = joystickState[j].buttons[b] & 0x80;
        }
    }
}

// A code is held when either a device or the script holds it, so a script works alongside real
// input and lifting one does not release the other.
void VyrInput::mergeCodes()
{
    for (int32_t c = 0; c < kCodeCount; ++c) {
        keyState[c] = deviceState[c] | scriptedState[c];
    }
    // Code 0 stands for "no key" in getKeyWithRepeat and must never appear held.
    keyState[0] = 0;
    if (bTrackKeyboard) {
        computeModifiers();
    }
}

// Works on the merged codes, so a scripted Shift counts like a real one. Left and right keys are
// not told apart.
void VyrInput::computeModifiers()
{
    const bool shift = isDown(KeyCode::LeftShift) || isDown(KeyCode::RightShift);
    const bool ctrl = isDown(KeyCode::LeftCtrl) || isDown(KeyCode::RightCtrl);
    const bool alt = isDown(KeyCode::LeftAlt) || isDown(KeyCode::RightAlt);
    // Index: shift + 2 ctrl + 4 alt.
    static constexpr int32_t kCombination[8] = {0, 1, 2, 5, 3, 6, 4, 7};
    // The result is 0 for none, 1 shift, 2 ctrl, 3 alt, 4 ctrl with alt, 5 shift with ctrl, 6
    // shift with alt and 7 for all three. Ctrl and alt together give index 2 + 4 = 6, which the
    // table turns into 4.
    modifiers = kCombination[(shift ? 1 : 0) + (ctrl ? 2 : 0) + (alt ? 4 : 0)];
}

// Moves the keyboard's state out and leaves an empty keyboard behind, so later readers in the
// frame see no key, modifier or text. Controller codes stay. If the frame is not given back, the
// next poll saves the emptied keys as the previous ones, and a key still held looks newly pressed.
VyrInput::KeyboardFrame VyrInput::takeKeyboard()
{
    KeyboardFrame frame;
    std::copy_n(keyState.begin(), kKeyboardCodes, frame.keys.begin());
    std::copy_n(prevKeyState.begin(), kKeyboardCodes, frame.prevKeys.begin());
    std::fill_n(keyState.begin(), kKeyboardCodes, 0);
    std::fill_n(prevKeyState.begin(), kKeyboardCodes, 0);
    frame.modifiers = std::exchange(modifiers, 0);
    frame.typedChar = std::exchange(typedChar, 0);
    frame.typedText = std::exchange(typedText, {});
    return frame;
}

// Overwrites instead of merging: keys or text gathered since takeKeyboard are replaced by the
// frame's.
void VyrInput::giveBackKeyboard(KeyboardFrame frame)
{
    std::copy(frame.keys.begin(), frame.keys.end(), keyState.begin());
    std::copy(frame.prevKeys.begin(), frame.prevKeys.end(), prevKeyState.begin());
    modifiers = frame.modifiers;
    typedChar = frame.typedChar;
    typedText = std::move(frame.typedText);
}

void VyrInput::setScriptedCode(int32_t code, bool isDown)
{
    // Code 0 and codes outside the table are ignored. A scripted code stays held until it is set
    // to up.
    if (code > 0 && code < kCodeCount) {
        scriptedState[code] = isDown ? 0x80 : 0;
    }
}

// Returns a newly pressed code, or the last one pressed when its repeat is due, or 0. Asking again
// within the same frame gives the same answer.
int32_t VyrInput::getKeyWithRepeat()
{
    for (int32_t c = 0; c < kCodeCount; ++c) {
        // The lowest code wins when several go down in one frame. The longer repeatDelay applies
        // before the first repeat; poll then refills the timer with repeatRate.
        if (down(keyState[c]) && !down(prevKeyState[c])) {
            repeatKey = c;
            repeatTimer = repeatDelay;
            return c;
        }
    }
    // While repeatKey is 0 nothing repeats, since mergeCodes keeps that code clear.
    if (down(keyState[repeatKey]) && repeatTimer <= 0) {
        return repeatKey;
    }
    return 0;
}

// The dead zone is cut from each axis on its own. Negating lY makes up positive, to agree with the
// hat. An index without a controller gives zero.
V3 VyrInput::getJoystickAxes(int32_t j) const
{
    if (j < 0 || j >= numJoysticks) {
        return {};
    }
    const JoystickState& s = joystickState[j];
    return {applyDeadZone(static_cast<float>(s.lX) / kAxisRange, joystickDeadZone),
            applyDeadZone(static_cast<float>(-s.lY) / kAxisRange, joystickDeadZone), 0};
}

// Adds up all hats of a controller and limits the sum, so two hats pushed opposite ways cancel
// out.
V3 VyrInput::getJoystickHat(int32_t j) const
{
    if (j < 0 || j >= numJoysticks) {
        return {};
    }
    float x = 0;
    float y = 0;
    for (uint32_t raw : joystickState[j].pov) {
        const auto p = static_cast<int32_t>(raw);
        // The ranges overlap so that diagonals set two directions: 4500 lies in both the up and
        // the right range and gives (1, 1), while 9000 gives (1, 0). A raw value of all ones
        // becomes -1, matches no range and counts as centred.
        if ((p >= 0 && p < 6000) || inRange(p, 30001, 42031)) {
            y += 1;
        }
        if (inRange(p, 3001, 15031)) {
            x += 1;
        }
        if (inRange(p, 12001, 24031)) {
            y -= 1;
        }
        if (inRange(p, 21001, 33031)) {
            x -= 1;
        }
    }
    return {std::clamp(x, -1.0f, 1.0f), std::clamp(y, -1.0f, 1.0f), 0};
}

V3 VyrInput::getJoystickDirection(int32_t j) const
{
    // Stick and hat work as one control: 0.7 from the stick and 1 from the hat are limited to 1.
    const V3 sum = getJoystickAxes(j) + getJoystickHat(j);
    return {std::clamp(sum.x, -1.0f, 1.0f), std::clamp(sum.y, -1.0f, 1.0f), 0};
}

void VyrInput::setInputMode(int32_t mode)
{
    // The event handlers call this on every mouse move and touch, so an unchanged mode must cost
    // nothing and notify nobody.
    if (mode == inputMode) {
        return;
    }
    VYR_LOG(u"Setting input mode to %d", mode);
    inputMode = mode;
    if (vyr && vyr->bDebugLocked && vyr->hWindowHandle) {
        hideSystemCursor();
    }
    // When the mouse takes over, the cursor is moved to where the pointer already stands, so the
    // pointer does not jump. The objects are told only after mode and position are settled.
    setMousePosition(pointerPos.x, pointerPos.y, pointerPos.z);
    int32_t count = 0;
    forEachLiveObject([&count](VyrBase*) { ++count; });
    VYR_LOG(u"Notifying %d objects.", count);
    forEachLiveObject([](VyrBase* o) { o->onInputModeChange(); });
}

void VyrInput::setMousePosition(float x, float y, float z)
{
    pointerPos = {x, y, z};
    // A position set by the program is not a movement, so the delta is cleared.
    pointerDelta = V3();
    if (inputMode != MODE_MOUSE) {
        return;
    }
    // The mouse is read from its window position at every poll: the warp moves that too, so the pointer
    // stays where it was put even where the system sends no motion for it (headless runs). The cursor goes to
    // the whole pixel the position lies in.
    const V3 w = virtualToWindow(pointerPos);
    setRawMousePosition(static_cast<int32_t>(w.x), static_cast<int32_t>(w.y));
    if (vyr && vyr->hWindowHandle) {
        warpMouseInWindow(vyr->hWindowHandle, rawMouseX, rawMouseY);
    }
}

// Counts in list order from 0 and returns null past the end, so callers must check the result.
TouchRecord* VyrInput::getTouch(int32_t n) const
{
    BasicLink* node = pointers.firstChild;
    for (int32_t i = 0; node && i < n; ++i) {
        node = node->next;
    }
    return static_cast<TouchRecord*>(node);
}

TouchRecord* VyrInput::findTouch(int32_t id) const
{
    // The iterator takes a non-const parent, hence the cast; the list is only read here.
    for (ChildIterator it(const_cast<VyrBase*>(&pointers)); !it.bDone; it.next()) {
        auto* record = static_cast<TouchRecord*>(it.current);
        if (record->tag == id) {
            return record;
        }
    }
    return nullptr;
}

bool VyrInput::isTouchPressed(int32_t n) const { return touchFlag(n, &TouchRecord::bPressed); }
bool VyrInput::isTouchReleased(int32_t n) const { return touchFlag(n, &TouchRecord::bReleased); }
bool VyrInput::isTouchDown(int32_t n) const { return touchFlag(n, &TouchRecord::bDown); }

// Takes the flag as a pointer to member, so one lookup serves all three queries. A touch that does
// not exist reads as false.
bool VyrInput::touchFlag(int32_t n, bool TouchRecord::*flag) const
{
    TouchRecord* r = getTouch(n);
    return r && r->*flag;
}

VyrBase* VyrInput::getTouchHandler(int32_t n) const
{
    TouchRecord* r = getTouch(n);
    return r ? r->handled : nullptr;
}

bool VyrInput::isAnyPointerPressed() const { return anyTouchFlag(&TouchRecord::bPressed); }
bool VyrInput::isAnyPointerReleased() const { return anyTouchFlag(&TouchRecord::bReleased); }
bool VyrInput::isAnyPointerDown() const { return anyTouchFlag(&TouchRecord::bDown); }

bool VyrInput::anyTouchFlag(bool TouchRecord::*flag) const
{
    for (BasicLink* n = pointers.firstChild; n; n = n->next) {
        if (static_cast<TouchRecord*>(n)->*flag) {
            return true;
        }
    }
    return false;
}

int32_t VyrInput::countTouchesWithUsage3() const
{
    int32_t count = 0;
    for (ChildIterator it(const_cast<VyrBase*>(&pointers)); !it.bDone; it.next()) {
        count += static_cast<TouchRecord*>(it.current)->usage == 3 ? 1 : 0;
    }
    return count;
}

// Positions are in window pixels, not virtual units. Start, current and previous values are all
// equal, so a new record shows no movement. The list holds the record; callers must not delete it.
TouchRecord* VyrInput::addRecord(float x, float y, int32_t tag, double time, int32_t frame)
{
    auto* record = new TouchRecord();
    record->time = record->prevTime = time;
    record->startFrame = frame;
    record->tag = tag;
    record->startPos = record->pos = record->prevPos = {x, y, 0};
    pointers.addChild(record);
    return record;
}

// Makes a touch at the pointer that begins and ends in the same frame. The pointer is in virtual
// units and is converted to window pixels first, as addRecord expects.
void VyrInput::synthesizeClick()
{
    const V3 w = virtualToWindow(pointerPos);
    TouchRecord* record = addRecord(w.x, w.y, -1, now(), nextFrame());
    record->endFrame = record->startFrame;
}

std::vector<std::u16string> VyrInput::debugLines() const
{
    std::vector<std::u16string> lines;
    lines.push_back(formatString(u"inputMode %d. mouse: %.3lf,%.3lf,%.3lf", inputMode, pointerPos.x, pointerPos.y,
                                 pointerPos.z));
    // Each line sets two sources side by side under one number: the touch with that index, then
    // the mouse button. The mouse part derives its press and release from the current and previous
    // states.
    for (int32_t n = 0; n < kMouseButtons; ++n) {
        const bool down = mouseButtons[n];
        const bool wasDown = prevMouseButtons[n];
        lines.push_back(formatString(u"button: %s %s %s | %s %s %s", isTouchPressed(n) ? u"DOWN" : u"",
                                     isTouchDown(n) ? u"PRESSED" : u"", isTouchReleased(n) ? u"UP" : u"",
                                     down && !wasDown ? u"MDOWN" : u"", down ? u"MPRESSED" : u"",
                                     !down && wasDown ? u"MUP" : u""));
    }
    for (int32_t j = 0; j < kMaxJoysticks; ++j) {
        std::u16string presses = u"buttonPresses: ";
        for (int32_t b = 0; b < kJoystickButtons; ++b) {
            if ((joystickState[j].buttons[b] & 0x80) != 0) {
                presses += formatString(u"%d ", b);
            }
        }
        const V3 axes = getJoystickAxes(j);
        const V3 hat = getJoystickHat(j);
        lines.push_back(formatString(u"joystick %d: analogue=(%.3lf,%.3lf) pad=(%.3lf,%.3lf) %s", j, axes.x, axes.y,
                                     hat.x, hat.y, presses));
    }
    for (BasicLink* node = pointers.firstChild; node; node = node->next) {
        const auto* record = static_cast<const TouchRecord*>(node);
        // Only the low 32 bits of the handler's address are kept, enough to tell handlers apart in
        // the printout.
        const auto handler = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(record->handled));
        lines.push_back(formatString(u"touch:%d tag:%08x state:%d pos:%.1lf, %.1lf %s usage:%d handled:%x",
                                     record->serial, record->tag, record->state, record->pos.x, record->pos.y,
                                     record->bDragged ? u"DRAG" : u"", record->usage, handler));
    }
    return lines;
}

void VyrInput::setRawMousePosition(int32_t x, int32_t y)
{
    rawMouseX = x;
    rawMouseY = y;
}

// The frame is remembered so that mouseButtonUp can recognise a click that begins and ends within
// one frame.
void VyrInput::mouseButtonDown(int32_t button)
{
    if (button < 0 || button >= kMouseButtons) {
        return;
    }
    mouseButtonEvents[button] = 1;
    mouseButtonFrames[button] = vyr ? vyr->frameCounter : 0;
}

void VyrInput::mouseButtonUp(int32_t button)
{
    if (button < 0 || button >= kMouseButtons) {
        return;
    }
    // A press and release both in frame 120 leave 2, which the next poll still reports as down. A
    // release in frame 121 leaves 0, and the next poll sees the button up.
    mouseButtonEvents[button] = mouseButtonFrames[button] == (vyr ? vyr->frameCounter : 0) ? 2 : 0;
}

void VyrInput::onMouseMove(int32_t x, int32_t y)
{
    setInputMode(MODE_MOUSE);
    // This has to follow the change of mode, which may write the old pointer's place into the raw
    // position; the event's own position must win.
    setRawMousePosition(x, y);
    if (TouchRecord* first = getTouch(0)) {
        first->moveTo(static_cast<float>(x), static_cast<float>(y), now(), nextFrame());
    }
}

void VyrInput::onMouseButton(int32_t x, int32_t y, int32_t button, bool isDown)
{
    if (isDown) {
        setInputMode(MODE_MOUSE);
        mouseButtonDown(button);
        if (button == 0) {
            // A left press starts afresh: earlier records go, so the new one is what getTouch(0)
            // returns.
            pointers.deleteChildren();
            addRecord(static_cast<float>(x), static_cast<float>(y), 0, now(), nextFrame());
        }
        return;
    }
    mouseButtonUp(button);
    TouchRecord* first = getTouch(0);
    // In touch mode the first record belongs to a finger, and a mouse release must not end it.
    if (inputMode == MODE_MOUSE && first) {
        first->end(static_cast<float>(x), static_cast<float>(y), now(), nextFrame());
    }
}

void VyrInput::onCharacter(char16_t unit)
{
    // typedChar keeps the first unit since the text was last emptied, while typedText collects
    // them all. A character made of two UTF-16 units takes two entries.
    if (typedText.empty()) {
        typedChar = unit;
    }
    typedText.push_back(unit);
}

void VyrInput::onControllerRemoved(int32_t instance)
{
    // There are no controllers when joystick tracking was off at construction.
    if (controllers) {
        controllers->deviceRemoved(instance);
    }
}

// Follows each contact through its record, found by the contact's id cut to 32 bits. A move or
// release without a matching record is ignored.
void VyrInput::onTouch(int32_t x, int32_t y, int64_t contactId, TouchPhase phase)
{
    const auto id = static_cast<int32_t>(contactId);
    TouchRecord* record = findTouch(id);
    const auto fx = static_cast<float>(x);
    const auto fy = static_cast<float>(y);
    switch (phase) {
    case TouchPhase::Down:
        // A contact id can come down again while its old record is still listed. That record is
        // ended and given the tag -1, so later moves find the new record and not the old one.
        if (record) {
            record->endFrame = nextFrame();
            record->tag = -1;
        }
        setInputMode(MODE_TOUCH);
        addRecord(fx, fy, id, now(), nextFrame());
        break;
    case TouchPhase::Move:
        if (record) {
            record->moveTo(fx, fy, now(), nextFrame());
        }
        break;
    case TouchPhase::Up:
        if (record) {
            record->end(fx, fy, now(), nextFrame());
        }
        break;
    }
}
