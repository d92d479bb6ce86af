#pragma once
#include <cstdint>
#include <string>

#include "widgets/MenuItemButton.h"

// A key of the on-screen keyboard: a click writes its character code into the target the screen reads.
class MenuItemLetter : public MenuItemButton {
public:
    MenuItemLetter(float x, float y, float z, uint16_t& target, uint16_t code, const std::u16string& caption,
                   const std::u16string& hint);

    void onClick() override;

    uint16_t code;
    uint16_t& target;
};
