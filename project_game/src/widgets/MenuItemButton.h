#pragma once
#include <cstdint>
#include <string>

#include "widgets/MenuItem.h"

// The clickable button of the menus: it takes a press that starts on it and clicks when that press ends
// on it (or ends without having been dragged). With a confirmation title and message it first asks
// YES / NO on a confirmation screen and clicks only after YES.
class MenuItemButton : public MenuItem {
public:
    MenuItemButton(float x, float y, float z, const std::u16string& caption, const std::u16string& hint);

    void tick(double time, double dt) override;

    std::u16string confirmTitle;
    std::u16string confirmMessage;
    // -1 while no answer is pending; the confirmation screen writes 0 for YES.
    int32_t confirmResult = -1;

private:
    void trackPress();
    void askConfirmation();
};
