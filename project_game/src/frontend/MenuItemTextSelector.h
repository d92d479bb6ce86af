#pragma once
#include <cstdint>
#include <string>

#include "frontend/MenuItemSelector.h"

// A selector that shows a text for each value: the current language's text with the id base + value, or,
// with a base of 0, the caller's array entry for the value.
class MenuItemTextSelector : public MenuItemSelector {
public:
    MenuItemTextSelector(float x, float y, float z, int32_t& target, int32_t minValue, int32_t maxValue,
                         int32_t textBase, const std::u16string& caption, const std::u16string& hint);
    MenuItemTextSelector(float x, float y, float z, int32_t& target, int32_t minValue, int32_t maxValue,
                         const std::u16string* texts, const std::u16string& caption, const std::u16string& hint);

    void renderValue(const V3& at) override;
    std::u16string valueText() const;

    int32_t textBase = 0;
    const std::u16string* texts = nullptr;
};
