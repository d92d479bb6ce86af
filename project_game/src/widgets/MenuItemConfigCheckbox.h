#pragma once
#include <string>

#include "appdata/GameConfiguration.h"
#include "widgets/MenuItemCheckbox.h"

// A checkbox for one on/off option of the game's configuration: it shows the option's value and a
// click stores the new value and, unless told otherwise, applies the configuration at once.
class MenuItemConfigCheckbox : public MenuItemCheckbox {
public:
    MenuItemConfigCheckbox(float x, float y, float z, GameConfiguration::Option option, const std::u16string& caption,
                           const std::u16string& hint);

    // Neither sets `clicked` nor plays a sound.
    void onClick() override;

    GameConfiguration::Option option;
    // Off for options the game reads where it uses them, or that a screen applies when it closes.
    bool appliesAtOnce = true;

private:
    bool value;
};
