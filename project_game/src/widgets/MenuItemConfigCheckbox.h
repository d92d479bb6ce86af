#pragma once
#include <string>

#include "appdata/GameConfiguration.h"
#include "widgets/MenuItemCheckbox.h"

// A checkbox for one on/off option of the game's configuration: it shows the option's value and a
// click stores the new value. One that applies the configuration at once does only that, silently; one
// that does not is a plain toggle, which clicks like every other item.
class MenuItemConfigCheckbox : public MenuItemCheckbox {
public:
    MenuItemConfigCheckbox(float x, float y, float z, GameConfiguration::Option option, const std::u16string& caption,
                           const std::u16string& hint);

    // Applying at once, neither sets `clicked` nor plays a sound; otherwise does both.
    void onClick() override;

    GameConfiguration::Option option;
    // Off for options the game reads where it uses them, or that a screen applies when it closes.
    bool appliesAtOnce = true;

private:
    bool value;
};
