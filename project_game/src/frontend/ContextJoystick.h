#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "frontend/SettingsScreen.h"

class TextLabel;

// The controller of one local player (0 the first, 1 the second) among the four, by name, and its button
// bindings. With the engine's debug display on, a line also shows the chosen controller's stick and held inputs
// live, to tell which pad is which and which button is which. Closing it moves the other player off this
// controller, so the two never share one.
class ContextJoystick : public SettingsScreen {
public:
    explicit ContextJoystick(int player);

    // Stores the chosen controller and, with the debug display, shows its input of this frame.
    void tickContents(double time, double dt) override;
    void onDeactivate(bool removed) override;

    int player;
    int32_t joystick;
    std::array<std::u16string, 4> names;
    TextLabel* liveInput;

private:
    // The stick as the game reads it (x right, y up) and the names of the held inputs of the controller.
    static std::u16string describeInput(int32_t pad);
};
