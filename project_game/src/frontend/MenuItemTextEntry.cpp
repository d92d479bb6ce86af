/*
 * Edits one line of text from the characters typed while the pointer is on the item. Each hovered
 * tick feeds the typed text through typeCharacter and then calls commitText once, even if nothing
 * was typed. The item edits its own copy and reads the target only at construction, so a later
 * outside change to the target is overwritten while the field is hovered.
 */
#include "frontend/MenuItemTextEntry.h"

#include <cmath>

#include "core/Vyr.h"
#include "media/FontQuad.h"
#include "media/VyrInput.h"

namespace {

constexpr char16_t kBackspace = 8;
constexpr double kCaretBlinkRate = 8;
constexpr int32_t kTextFlags = 0x12;

}  // namespace

MenuItemTextEntry::MenuItemTextEntry(float x, float y, float z, std::u16string* target_, int32_t maxLength_,
                                     const std::u16string& caption_, const std::u16string& hint_)
    : MenuItem(x, y, z, caption_, hint_), text(target_ ? *target_ : std::u16string()), maxLength(maxLength_),
      target(target_)
{
}

void MenuItemTextEntry::tick(double time, double dt)
{
    MenuItem::tick(time, dt);
    if (disabled) {
        caretVisible = false;
        return;
    }
    if (hovered) {
        for (char16_t c : vyr->pInput->typedText) {
            typeCharacter(c);
        }
        commitText();
    }
    // At time 1.0 the product is 8, even, so the caret shows; at 1.125 it is 9 and the caret is
    // off.
    caretVisible = hovered && static_cast<int64_t>(kCaretBlinkRate * time) % 2 == 0;
}

void MenuItemTextEntry::typeCharacter(char16_t c)
{
    if (c == kBackspace && !text.empty()) {
        text.pop_back();
        return;
    }
    // The limit counts UTF-16 units.
    if (static_cast<int32_t>(text.size()) < maxLength && allows(c)) {
        text += c;
    }
    onTextChanged();
}

void MenuItemTextEntry::commitText()
{
    if (target) {
        *target = text;
    }
}

void MenuItemTextEntry::renderValue(const V3& at)
{
    // Measured with the caret whether it shows or not, or the text would shift at each blink.
    const std::u16string measured = text + u"_";
    const float k = fitCaptionScale(measured);
    const float width = font->getTextSize(false, nullptr, kTextFlags, measured).width;
    Renderable frame;
    frame.color = currentColour;
    frame.position = V3(at.x - std::trunc(width * k / 2), at.y, at.z);
    frame.rotation = rotation;
    frame.scale = V3(scale.x * k, scale.y * k, scale.z);
    frame.onXformChanged();
    font->renderText(&frame, kTextFlags, caretVisible ? measured : text);
}
