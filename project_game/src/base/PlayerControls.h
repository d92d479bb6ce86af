#pragma once
#include <array>
#include <cstdint>
#include <deque>

#include "core/V3.h"

class GameConfiguration;
class VyrInput;
class SessionScene;

// The controls of the player at this machine, as its client reads them: a steering target in world units moved
// by keyboard, joystick hat and stick or the mouse pointer, and the button, key and character events gathered
// since the last input message. The targets sent are kept for about a ping and a second, so the own ship can be
// shown where the server is expected to have it.
class PlayerControls {
public:
    static constexpr int32_t kButtons = 3;
    static constexpr float kDefaultMaxSpeed = 512.0f;
    // The history keeps entries this much older than the server's view.
    static constexpr double kHistorySpan = 1.0;
    // Whether the clients read and send their players' controls; off where a harness sets the records' input
    // on the server itself.
    static inline bool bSendsInput = true;
    // Where the display's touch buttons stand, in screen units from the screen's centre: pause, missile, fire.
    static inline std::array<V3, 3> touchButtons{};
    // A contact this near a touch button presses it.
    static constexpr float kTouchButtonReach = 55;
    // On a touch screen the ship sits this many pixels above the steering finger and trails a faster finger at
    // this many pixels a second.
    static constexpr int32_t kTouchLift = 50;
    static constexpr float kTouchTrailSpeed = 1024;
    // What a contact does, as the first frame it is seen decides (kept on the contact's record).
    enum TouchRole : int32_t {
        TOUCH_UNASSIGNED = 0,
        TOUCH_MENU = 1,
        TOUCH_MISSILE = 2,
        TOUCH_STEER = 3,
        TOUCH_FIRE = 4
    };

    // What the controls read besides the devices: the player's bindings index (1 for the second local player),
    // world units per screen pixel and whether an overlay or chat line has the input.
    struct Frame {
        int32_t player = 0;
        float unitsPerPixel = 1.0f;
        bool inputTaken = false;
        double dt = 0;
    };

    // Keyboard, joystick, mouse and touch screen into the target and the pending events; contacts new on the
    // touch screen get their roles.
    void read(VyrInput& input, const GameConfiguration& config, const Frame& frame);
    // Keeps the target where a ship may fly; z stays.
    void clampTarget(const SessionScene& world);
    // The delayed view of the own ship at engine time `now` for a connection with the given ping (seconds).
    void updateDelayedTarget(double now, double ping, double dt);
    // After an input message was sent at `now`: the target joins the history and the pending events clear.
    void onSent(double now);

    // The screen's centre in the input's pointer units (virtual pixels from the bottom-left corner, y up).
    static V3 screenCentre();

    // Steering state: the pointer in pixels from the screen's centre, y up.
    V3 pointer;
    V3 target;
    V3 velocity;
    float maxSpeed = kDefaultMaxSpeed;
    // Whether the pointer steers; records made on a machine's second client start without.
    bool mouseSteering = true;
    int32_t liftOffset = 0;
    // Events gathered since the last input message.
    std::array<uint8_t, kButtons> pending{};
    int32_t pendingKey = 0;
    int32_t pendingChar = 0;
    // The delayed view of the own ship.
    V3 delayedTarget;
    V3 delayedMove;
    float delayedVelocity[2] = {0, 0};

    struct InputHistoryEntry {
        double time = 0;
        V3 target;
    };
    // The targets sent, oldest first.
    std::deque<InputHistoryEntry> inputHistory;

private:
    void steerByKeys(const VyrInput& input, const GameConfiguration& config, const Frame& frame, V3& stick);
    void applyFriction(float& component, float loss) const;
    void readButtons(const VyrInput& input, const GameConfiguration& config, int32_t player);
    void steerByPointer(VyrInput& input, const GameConfiguration& config, const Frame& frame, const V3& stick);
    // The touch screen's contacts into the pending events and, from a steering finger, the pointer (and with
    // the drag method the target).
    void readTouches(VyrInput& input, const GameConfiguration& config, const Frame& frame);
    static TouchRole roleOfNewTouch(const VyrInput& input, const V3& fromCentre, int32_t firingMethod);
    void readKeyAndCharacter(const VyrInput& input);
    V3 targetAt(double viewTime, double now) const;
};
