#pragma once
#include <string>

#include "widgets/MenuItem.h"

// A small box that flips a bool the screen or the configuration owns when a pointer goes down on it,
// and shows a tick while the bool is set.
class MenuItemCheckbox : public MenuItem {
public:
    MenuItemCheckbox(float x, float y, float z, bool& target, const std::u16string& caption, const std::u16string& hint);

    void tick(double time, double dt) override;
    void render() override;

    bool& target;
};
