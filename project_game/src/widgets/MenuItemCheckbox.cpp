/*
 * Adds a toggle to the base item: a press flips the bound bool, and rendering puts the tick on top
 * of the finished item.
 */
#include "widgets/MenuItemCheckbox.h"

#include "appdata/Global.h"
#include "core/Vyr.h"
#include "media/FontQuad.h"
#include "media/VyrInput.h"

namespace {

// Equals both side borders together (25 + 25), so the stretched middle has no width.
constexpr float kBoxWidth = 50;
constexpr char16_t kTickGlyph = 1;

}  // namespace

MenuItemCheckbox::MenuItemCheckbox(float x, float y, float z, bool& target_, const std::u16string& caption_,
                                   const std::u16string& hint_)
    : MenuItem(x, y, z, caption_, hint_), target(target_)
{
    setWidth(kBoxWidth);
}

void MenuItemCheckbox::tick(double time, double dt)
{
    MenuItem::tick(time, dt);
    if (hovered && !disabled && vyr->pInput->isAnyPointerPressed()) {
        // The flip precedes onClick because MenuItemConfigCheckbox stores the new value there.
        target = !target;
        onClick();
    }
}

void MenuItemCheckbox::render()
{
    MenuItem::render();
    if (bHidden || !target) {
        return;
    }
    Renderable glyph;
    glyph.color = currentColour;
    glyph.parentMatrix = xform;
    glyph.onXformChanged();
    global->fontMedium->renderText(&glyph, 0x14, std::u16string(1, kTickGlyph));
}
