#pragma once
#include <cstdint>
#include <string>

#include "widgets/MenuItemButton.h"

// One option of a group of mutually exclusive options that all write into the same integer (a radio
// button): a small square with its caption on the reading-end side, ticked while the integer holds the
// option's value.
class MenuItemChoice : public MenuItemButton {
public:
    MenuItemChoice(float x, float y, float z, int32_t& target, int32_t value, const std::u16string& caption,
                   const std::u16string& hint);

    // Clicks and stores the option's value into the target.
    void onClick() override;
    void render() override;

    int32_t& target;
    int32_t value;
};
