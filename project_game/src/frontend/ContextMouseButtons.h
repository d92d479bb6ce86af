#pragma once
#include <array>
#include <cstdint>

#include "frontend/SettingsScreen.h"

// Which mouse button fires, fires the satellites and launches a missile; the three always differ.
class ContextMouseButtons : public SettingsScreen {
public:
    ContextMouseButtons();

    // Stores the three assignments after the selectors have moved them.
    void tickContents(double time, double dt) override;

    std::array<int32_t, 3> buttons{};
};
