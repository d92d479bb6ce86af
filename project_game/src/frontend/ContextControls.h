#pragma once
#include "frontend/SettingsScreen.h"

// The control devices: the doors to the touch-screen, keyboard, mouse and joystick settings.
class ContextControls : public SettingsScreen {
public:
    ContextControls();
};
