#pragma once
#include "widgets/MenuItemButton.h"

// A button that closes the screen it sits on (BACK, DONE, OK, CANCEL, QUIT).
class MenuButton : public MenuItemButton {
public:
    using MenuItemButton::MenuItemButton;

    // Clicks, then finishes the top screen of the stack: the only ticked screen, so the button's own.
    void onClick() override;
};
