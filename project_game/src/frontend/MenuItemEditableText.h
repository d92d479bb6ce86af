#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "frontend/MenuItemTextEntry.h"

// A text entry over a fixed-size UTF-8 text field of the configuration: it starts with the field's text
// and hands every edit to the field's store, which keeps as much of the text as fits.
class MenuItemEditableText : public MenuItemTextEntry {
public:
    using Store = std::function<void(const std::u16string&)>;

    MenuItemEditableText(float x, float y, float z, const std::u16string& fieldText, Store store, int32_t maxLength,
                         const std::u16string& caption, const std::u16string& hint);

    void commitText() override;

    Store store;
};
