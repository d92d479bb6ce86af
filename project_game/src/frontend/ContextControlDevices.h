#pragma once
#include <string>

#include "frontend/SettingsScreen.h"

// The controllers' dead zone (applied at once) and the doors to the controller settings of players 1 and 2.
class ContextControlDevices : public SettingsScreen {
public:
    ContextControlDevices();

    // "Joystick / Gamepad" in the current language.
    static std::u16string title();
};
