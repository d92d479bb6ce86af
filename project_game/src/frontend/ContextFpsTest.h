#pragma once
#include <cstdint>

#include "frontend/SettingsScreen.h"

class MenuItemButton;
class MessageViewer;
class ProgressBar;

// The speed test before network games: it measures the mean of the frame rates of three seconds under a
// burst of explosions and lets the player go on to the network configuration only at 20 frames a second or more.
class ContextFpsTest : public SettingsScreen {
public:
    static constexpr int32_t STATE_MEASURING = 1;
    static constexpr int32_t STATE_DONE = 2;
    static constexpr double kMeasuringSeconds = 3.0;
    static constexpr double kLeastFps = 20.0;

    ContextFpsTest();

    void tickContents(double time, double dt) override;

    MessageViewer* messages;
    MenuItemButton* nextButton;
    ProgressBar* progressBar;
    float fpsSum = 0;
    int32_t frameCount = 0;
    int32_t state = STATE_MEASURING;

private:
    void report();
};
