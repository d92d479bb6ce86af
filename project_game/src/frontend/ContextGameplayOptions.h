#pragma once
#include "frontend/SettingsScreen.h"

// Four on/off options of play: in-game help, satellite auto-fire, the mission progress screen and cheats.
// The game reads them where it uses them.
class ContextGameplayOptions : public SettingsScreen {
public:
    ContextGameplayOptions();
};
