#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "base/GlobalFunctions.h"
#include "widgets/MenuItem.h"

// A one-line text field: while the pointer is on it, typed characters that it allows are appended
// (up to the maximum length), backspace removes the last one, and the text is copied into the target
// string. A caret blinks at the end of the text.
class MenuItemTextEntry : public MenuItem {
public:
    MenuItemTextEntry(float x, float y, float z, std::u16string* target, int32_t maxLength, const std::u16string& caption,
                      const std::u16string& hint);

    void tick(double time, double dt) override;
    void renderValue(const V3& at) override;
    // Called for every typed character that is not a backspace removing one, whether it was taken or not.
    virtual void onTextChanged() {}
    // Copies the text into the target string.
    virtual void commitText();

    // Which typed characters the field takes: by default the space and the printable characters from '!' to '}'
    // except the grave accent.
    std::function<bool(char16_t)> allows = isTypeableCharacter;
    std::u16string text;
    int32_t maxLength;
    std::u16string* target;
    bool caretVisible = false;

private:
    void typeCharacter(char16_t c);
};
