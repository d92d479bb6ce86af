#pragma once
#include "frontend/SettingsScreen.h"

// Audio quality (used when the audio service is next made), the sound and music volumes (heard at once),
// in-game music and mute. Leaving the screen applies the configuration once more.
class ContextSound : public SettingsScreen {
public:
    ContextSound();

    void onDeactivate(bool removed) override;
};
