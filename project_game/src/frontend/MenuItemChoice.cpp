/*
 * Each option compares the shared integer with its own value on every draw, so storing one value
 * moves the tick without telling the other options.
 */
#include "frontend/MenuItemChoice.h"

#include "widgets/ReadingDirection.h"
#include "media/FontQuad.h"

namespace {

constexpr float kChoiceBoxWidth = 50;
constexpr char16_t kChoiceTickGlyph = 1;
constexpr int32_t kCentred = 0x14;

}  // namespace

// Keeps a reference to the integer, which must outlive the item.
MenuItemChoice::MenuItemChoice(float x, float y, float z, int32_t& target_, int32_t value_,
                               const std::u16string& caption_, const std::u16string& hint_)
    : MenuItemButton(x, y, z, caption_, hint_), target(target_), value(value_)
{
    setWidth(kChoiceBoxWidth);
    captionLocation = captionEnd;
}

void MenuItemChoice::onClick()
{
    MenuItemButton::onClick();
    target = value;
}

void MenuItemChoice::render()
{
    MenuItem::render();
    if (bHidden || target != value) {
        return;
    }
    Renderable glyph;
    glyph.color = currentColour;
    // The tick takes the item's own transform, so it stays on the square.
    glyph.parentMatrix = xform;
    glyph.onXformChanged();
    font->renderText(&glyph, kCentred, std::u16string(1, kChoiceTickGlyph));
}
