#pragma once
#include <cstdint>
#include <span>
#include <string>

#include "frontend/MenuItemTextSelector.h"

// A text selector over one value of a group that must stay a permutation (the mouse buttons of the three
// actions): choosing a value another member holds gives that member this item's previous value.
class MenuItemValueSelector : public MenuItemTextSelector {
public:
    MenuItemValueSelector(float x, float y, float z, std::span<int32_t> group, size_t own, int32_t maxValue,
                          int32_t textBase, const std::u16string& caption, const std::u16string& hint);

    void tick(double time, double dt) override;
    // Swaps with the member that held the new value; neither clicks nor sounds.
    void onClick() override;

    std::span<int32_t> group;
    size_t own;
    int32_t previous = 0;
};
