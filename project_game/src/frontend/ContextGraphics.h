#pragma once
#include "frontend/SettingsScreen.h"

// The detail level, which everything made afterwards follows, and the door to the advanced graphics options.
class ContextGraphics : public SettingsScreen {
public:
    ContextGraphics();
};
