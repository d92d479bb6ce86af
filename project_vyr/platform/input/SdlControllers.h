#pragma once
#include <SDL.h>

#include <array>
#include <string>
#include <vector>

#include "platform/input/JoystickState.h"

// Up to four game controllers through SDL. Pads that SDL knows as game controllers are read through the
// game-controller mapping (so common pads map alike); other joysticks are read raw. Only the devices attached
// at the start are opened; a pad that is unplugged keeps its slot and reads as released.
class SdlControllers {
public:
    static constexpr int kMaxControllers = 4;

    SdlControllers();
    ~SdlControllers();
    SdlControllers(const SdlControllers&) = delete;
    SdlControllers& operator=(const SdlControllers&) = delete;

    // Opens the attached devices into the four slots; returns the names of those left out because every slot
    // was taken, in SDL's device order.
    std::vector<std::u16string> openAttached();
    // A removed device (its instance id) is closed; its slot reads as released from then on.
    void deviceRemoved(SDL_JoystickID instance);
    // The state of slot j; false when the slot was never opened.
    bool read(int j, JoystickState& state) const;
    std::u16string productName(int j) const;
    int slotsInUse() const;

private:
    struct Slot {
        SDL_GameController* controller = nullptr;
        SDL_Joystick* joystick = nullptr;
        SDL_JoystickID instance = -1;
        bool used = false;
        std::u16string name;
    };

    bool open(int deviceIndex);
    static std::u16string deviceName(int deviceIndex);
    void close(Slot& slot);
    static void readController(SDL_GameController* pad, JoystickState& state);
    static void readJoystick(SDL_Joystick* stick, JoystickState& state);

    std::array<Slot, kMaxControllers> slots;
    bool initialised = false;
};
