#pragma once
#include <cstdint>
#include <string>

#include "frontend/MenuItemSelector.h"

// A selector of a level (a volume, the dead zone) drawn as a row of marks, one per step; every change
// applies the configuration at once.
class MenuItemSlider : public MenuItemSelector {
public:
    MenuItemSlider(float x, float y, float z, int32_t& target, int32_t minValue, int32_t maxValue,
                   const std::u16string& caption, const std::u16string& hint);

    void renderValue(const V3& at) override;
    void onClick() override;
};
