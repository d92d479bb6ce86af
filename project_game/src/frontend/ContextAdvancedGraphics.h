#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "frontend/SettingsScreen.h"

class MenuItemConfigCheckbox;

// Video mode, frame-rate limit, full screen, letterbox, vertical sync, bilinear filtering and the frame-rate
// counter. The boxes only change the configuration; leaving the screen applies it all, with the chosen mode when
// the player chose another (one rebuild of the display at most). The list starts at the size the window really
// has, added to the display's modes when they lack it. Letterboxing applies to full screen only.
class ContextAdvancedGraphics : public SettingsScreen {
public:
    ContextAdvancedGraphics();

    void tickContents(double time, double dt) override;
    void onDeactivate(bool removed) override;

    struct Mode {
        int32_t width;
        int32_t height;
    };
    // The display's modes in its order, with their descriptions, and the window's size after them when the display
    // does not list it.
    std::vector<Mode> modes;
    std::vector<std::u16string> modeTexts;
    int32_t videoMode = 0;
    // The index of the window's own size, where the list starts.
    int32_t shownMode = 0;
    MenuItemConfigCheckbox* fullScreenItem;
    MenuItemConfigCheckbox* letterboxItem;

private:
    void listModes();
};
