/*
 * Keeps a group of values a permutation while one member is stepped: each tick notes the value
 * before the base selector runs, and the click hands it to another member that already holds the
 * new value.
 */
#include "frontend/MenuItemValueSelector.h"

MenuItemValueSelector::MenuItemValueSelector(float x, float y, float z, std::span<int32_t> group_, size_t own_,
                                             int32_t maxValue_, int32_t textBase_, const std::u16string& caption_,
                                             const std::u16string& hint_)
    : MenuItemTextSelector(x, y, z, group_[own_], 0, maxValue_, textBase_, caption_, hint_), group(group_), own(own_)
{}

void MenuItemValueSelector::tick(double time, double dt)
{
    previous = target;
    MenuItemTextSelector::tick(time, dt);
}

void MenuItemValueSelector::onClick()
{
    // In a group 0, 1, 2 with own 0, stepping from 0 to 1 gives member 1 the old 0: 1, 0, 2.
    for (size_t i = 0; i < group.size(); ++i) {
        if (i != own && group[i] == target) {
            group[i] = previous;
        }
    }
}
