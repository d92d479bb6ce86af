#include "base/PlayerControls.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>

#include "appdata/GameConfiguration.h"
#include "base/WorldRect.h"
#include "media/TouchRecord.h"
#include "media/VyrInput.h"

namespace {

using BoundControl = GameConfiguration::Control;
using ControlsOption = GameConfiguration::Option;

bool inputCodeDown(const VyrInput& input, int32_t code)
{
    return code >= 0 && code < VyrInput::kCodeCount && input.isDown(code);
}

// The input code a touch on the pause button stands for: the in-game menu key.
constexpr int32_t kTouchMenuKey = 1;
// How far a dragging finger moves the target, by the drag sensitivity setting 0..4.
constexpr std::array<float, 5> kDragFactors = {0.75f, 1.0f, 2.0f, 3.0f, 4.0f};
// The firing methods of a touch screen.
constexpr int32_t kFireAutomatic = 0;
constexpr int32_t kFireButtonLeft = 1;
constexpr int32_t kFireButtonRight = 2;
constexpr int32_t kFireSecondFinger = 3;
// The touch control method in which the ship follows the finger (the other copies the finger's drag).
constexpr int32_t kFollowFinger = 0;

}  // namespace

V3 PlayerControls::screenCentre()
{
    const ScreenMapping screen = VyrInput::screenMapping();
    return V3(static_cast<float>(screen.virtualWidth) / 2, static_cast<float>(screen.virtualHeight) / 2, 0);
}

void PlayerControls::read(VyrInput& input, const GameConfiguration& config, const Frame& frame)
{
    // The mouse cursor is every local player's pointer; it travels even while an overlay or the chat takes the
    // keys, so the other players see it move in the pause menu.
    if (input.inputMode == VyrInput::MODE_MOUSE) {
        pointer = input.pointerPos - screenCentre();
    }
    if (frame.inputTaken) {
        return;
    }
    V3 stick;
    steerByKeys(input, config, frame, stick);
    readButtons(input, config, frame.player);
    if (frame.player == 0) {
        steerByPointer(input, config, frame, stick);
        readKeyAndCharacter(input);
    }
    if (config.get(ControlsOption::SatelliteAutoFire) != 0) {
        pending[1] |= pending[0];
    }
}

void PlayerControls::steerByKeys(const VyrInput& input, const GameConfiguration& config, const Frame& frame,
                                 V3& stick)
{
    const int32_t p = frame.player;
    const float dt = static_cast<float>(frame.dt);
    // Screen units per second squared: 2048 at the lowest steering speed, 10240 at the highest.
    const float a = static_cast<float>(config.get(ControlsOption::Sensitivity)) / 4 * 8192 + 2048;
    const int32_t joystick = config.getJoystickChoice(p);
    const V3 hat = input.getJoystickHat(joystick);
    if (inputCodeDown(input, config.getKey(p, BoundControl::Left)) || hat.x < 0) {
        velocity.x -= a * dt;
    }
    if (inputCodeDown(input, config.getKey(p, BoundControl::Right)) || hat.x > 0) {
        velocity.x += a * dt;
    }
    if (inputCodeDown(input, config.getKey(p, BoundControl::Up)) || hat.y > 0) {
        velocity.y += a * dt;
    }
    if (inputCodeDown(input, config.getKey(p, BoundControl::Down)) || hat.y < 0) {
        velocity.y -= a * dt;
    }
    // Friction of half the acceleration: a held direction nets a/2, a released one comes back to rest.
    applyFriction(velocity.x, 0.5f * a * dt);
    applyFriction(velocity.y, 0.5f * a * dt);
    const V3 axes = input.getJoystickAxes(joystick);
    stick = V3(axes.x * maxSpeed, axes.y * maxSpeed, axes.z * maxSpeed);
    const float u = frame.unitsPerPixel;
    target.x += (velocity.x + stick.x) * u * dt;
    target.y += (velocity.y + stick.y) * u * dt;
    target.z += (velocity.z + stick.z) * u * dt;
}

void PlayerControls::applyFriction(float& component, float loss) const
{
    if (component > 0) {
        component = std::clamp(component - loss, 0.0f, maxSpeed);
    }
    if (component < 0) {
        component = std::clamp(component + loss, -maxSpeed, 0.0f);
    }
}

void PlayerControls::readButtons(const VyrInput& input, const GameConfiguration& config, int32_t player)
{
    using Joystick = GameConfiguration::JoystickControl;
    static constexpr BoundControl keys[kButtons] = {BoundControl::Fire, BoundControl::AltFire, BoundControl::Missile};
    static constexpr Joystick alternatives[kButtons] = {Joystick::Fire, Joystick::AltFire, Joystick::Missile};
    for (int32_t b = 0; b < kButtons; ++b) {
        if (inputCodeDown(input, config.getKey(player, keys[b])) ||
            inputCodeDown(input, config.getJoystickKey(player, alternatives[b]))) {
            pending[size_t(b)] = 1;
        }
    }
}

void PlayerControls::steerByPointer(VyrInput& input, const GameConfiguration& config, const Frame& frame,
                                    const V3& stick)
{
    // Keys or a stick take steering from the pointer; a pointer held down takes it back.
    if (mouseSteering && (velocity.length() > 1 || stick.length() > 1)) {
        mouseSteering = false;
    }
    if (!mouseSteering && input.isAnyPointerDown()) {
        mouseSteering = true;
    }
    const bool mouse = input.inputMode == VyrInput::MODE_MOUSE;
    const bool touch = input.inputMode == VyrInput::MODE_TOUCH;
    // The pointer counts from the screen's centre, where the camera looks at the world's origin. On a touch
    // screen only a steering finger moves it, and it stays where the finger was lifted, so the ship trails on
    // to the finger's last point.
    if (touch) {
        readTouches(input, config, frame);
    }
    const bool followFinger = touch && config.get(ControlsOption::ControlMethod) == kFollowFinger;
    if (mouseSteering && (mouse || followFinger)) {
        liftOffset = mouse ? 0 : kTouchLift;
        const float u = frame.unitsPerPixel;
        const V3 wanted(pointer.x * u, (pointer.y + static_cast<float>(liftOffset)) * u, pointer.z * u);
        const V3 toWanted = wanted - target;
        const float most = u * static_cast<float>(frame.dt) * kTouchTrailSpeed;
        if (mouse || toWanted.length() <= most) {
            target = wanted;
        } else {
            const float heading = std::atan2(toWanted.y, toWanted.x);
            target += V3(std::cos(heading), std::sin(heading), 0) * most;
        }
    }
    if (touch) {
        pending[1] |= pending[0];
        return;
    }
    if (!mouse) {
        return;
    }
    using Mouse = GameConfiguration::MouseAction;
    static constexpr Mouse actions[kButtons] = {Mouse::Fire, Mouse::AltFire, Mouse::Missile};
    for (int32_t b = 0; b < kButtons; ++b) {
        const int32_t button = config.getMouseButton(actions[b]);
        if (button >= 0 && button < VyrInput::kMouseButtons && input.mouseButtons[size_t(button)]) {
            pending[size_t(b)] = 1;
        }
    }
}

PlayerControls::TouchRole PlayerControls::roleOfNewTouch(const VyrInput& input, const V3& fromCentre,
                                                         int32_t firingMethod)
{
    const auto on = [&](size_t button) {
        const V3 d = fromCentre - touchButtons[button];
        return std::hypot(d.x, d.y) <= kTouchButtonReach;
    };
    if (on(1)) {
        return TOUCH_MISSILE;
    }
    if (on(0)) {
        return TOUCH_MENU;
    }
    if ((firingMethod == kFireButtonLeft || firingMethod == kFireButtonRight) && on(2)) {
        return TOUCH_FIRE;
    }
    const int32_t steering = input.countTouchesWithUsage3();
    if (steering == 0) {
        return TOUCH_STEER;
    }
    // Beside the one steering finger, every other finger fires.
    return steering == 1 && firingMethod == kFireSecondFinger ? TOUCH_FIRE : TOUCH_UNASSIGNED;
}

void PlayerControls::readTouches(VyrInput& input, const GameConfiguration& config, const Frame& frame)
{
    const int32_t firing = config.get(ControlsOption::FiringMethod);
    // A contact keeps the role of the first frame in which it lands on something; one that lands nowhere is
    // asked again the next frame.
    for (BasicLink* link = input.pointers.firstChild; link; link = link->next) {
        auto* contact = static_cast<TouchRecord*>(link);
        if (contact->usage == TOUCH_UNASSIGNED) {
            contact->usage = roleOfNewTouch(input, contact->logicalPos - screenCentre(), firing);
        }
    }
    const bool drag = config.get(ControlsOption::ControlMethod) != kFollowFinger;
    const int32_t sensitivity = std::clamp(config.get(ControlsOption::TouchSensitivity), 0, 4);
    for (BasicLink* link = input.pointers.firstChild; link; link = link->next) {
        const auto* contact = static_cast<const TouchRecord*>(link);
        switch (contact->usage) {
        case TOUCH_MENU:
            pendingKey = contact->bDown ? kTouchMenuKey : pendingKey;
            break;
        case TOUCH_MISSILE:
            pending[2] |= contact->bDown ? 1 : 0;
            break;
        case TOUCH_FIRE:
            pending[0] = 1;
            break;
        case TOUCH_STEER:
            pointer = contact->logicalPos - screenCentre();
            if (drag) {
                target += contact->logicalDelta * (kDragFactors[size_t(sensitivity)] * frame.unitsPerPixel);
            }
            pending[0] |= firing == kFireAutomatic ? 1 : 0;
            break;
        default:
            break;
        }
    }
}

void PlayerControls::readKeyAndCharacter(const VyrInput& input)
{
    for (int32_t code = 0; pendingKey == 0 && code < VyrInput::kCodeCount; ++code) {
        if (input.isKeyPressed(code)) {
            pendingKey = code;
        }
    }
    if (pendingChar == 0) {
        pendingChar = input.typedChar;
    }
}

void PlayerControls::clampTarget(const SessionScene& world) { target = world.keptInPlay(target); }

void PlayerControls::updateDelayedTarget(double now, double ping, double dt)
{
    delayedMove = V3();
    const double viewTime = now - ping;
    while (!inputHistory.empty() && viewTime - kHistorySpan > inputHistory.front().time) {
        inputHistory.pop_front();
    }
    if (inputHistory.empty()) {
        return;
    }
    const V3 next = targetAt(viewTime, now);
    delayedMove = next - delayedTarget;
    delayedTarget = next;
    const float moves[2] = {delayedMove.x, delayedMove.y};
    for (size_t i = 0; i < 2; ++i) {
        // The movement per second relative to the top speed, -1..1.
        const float share = maxSpeed > 0 && dt > 0
                                ? std::clamp((moves[i] / static_cast<float>(dt) + maxSpeed) / (2 * maxSpeed), 0.0f, 1.0f)
                                : 0.5f;
        delayedVelocity[i] = 2 * share - 1;
    }
}

V3 PlayerControls::targetAt(double viewTime, double now) const
{
    auto newer = inputHistory.end();
    while (newer != inputHistory.begin() && std::prev(newer)->time >= viewTime) {
        --newer;
    }
    if (newer == inputHistory.begin()) {
        return inputHistory.front().target;
    }
    const InputHistoryEntry& from = *std::prev(newer);
    const double toTime = newer == inputHistory.end() ? now : newer->time;
    const V3 to = newer == inputHistory.end() ? target : newer->target;
    const double span = toTime - from.time;
    const float f = span > 0 ? static_cast<float>(std::clamp((viewTime - from.time) / span, 0.0, 1.0)) : 0.0f;
    return from.target + (to - from.target) * f;
}

void PlayerControls::onSent(double now)
{
    inputHistory.push_back({now, target});
    pending.fill(0);
    pendingKey = 0;
    pendingChar = 0;
}
