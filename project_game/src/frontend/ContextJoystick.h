#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "frontend/SettingsScreen.h"

// The controller of one local player (0 the first, 1 the second) among the four, by name, and its button
// bindings. Closing it moves the other player off this controller, so the two never share one.
class ContextJoystick : public SettingsScreen {
public:
    explicit ContextJoystick(int player);

    // Stores the chosen controller.
    void tickContents(double time, double dt) override;
    void onDeactivate(bool removed) override;

    int player;
    int32_t joystick;
    std::array<std::u16string, 4> names;
};
