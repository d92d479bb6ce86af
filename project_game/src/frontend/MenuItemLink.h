#pragma once
#include <string>

#include "widgets/MenuItemButton.h"

// A button that ends the program and leaves its link (a web address, or a file beside the program) to be
// opened once the program has closed.
class MenuItemLink : public MenuItemButton {
public:
    using MenuItemButton::MenuItemButton;

    void onClick() override;

    std::u16string link;
};
