/*
 * Turns a press on a small tinted square into one write to a shared 32-bit word. The tick method
 * tells three states apart: disabled ignores the press, not enabled opens a message box, and
 * enabled stores the value. Drawing goes from the frame through the drawPicture hook to the marks,
 * so a derived picture does not cover them. The selection is read from the word at each draw, so
 * no swatch has to be told when another is chosen.
 */
#include "frontend/MenuItemColorSwatch.h"

#include "appdata/Global.h"
#include "core/TextUtils.h"
#include "core/Vyr.h"
#include "language/TextIds.h"
#include "media/FontQuad.h"
#include "media/Language.h"
#include "media/VyrInput.h"
#include "scene/ContextManager.h"
#include "widgets/ContextConfirm.h"

namespace {

constexpr float kSwatchWidth = 48;
constexpr int32_t kSwatchBorders = 8;
constexpr int32_t kSwatchGlyphCentred = 0x14;
constexpr char16_t kSwatchUnlockMark = 0x0E;
constexpr char16_t kSwatchTick = 0x01;
// With the debug features unlocked, the swatch's colour as six hex digits in black just below its middle.
constexpr float kSwatchCodeDrop = 10;
constexpr uint32_t kSwatchCodeColour = 0xFF000000;

}  // namespace

MenuItemColorSwatch::MenuItemColorSwatch(bool enabled_, uint32_t& target_, uint32_t value_)
    : MenuItem(0, 0, 0, u"", u""), enabled(enabled_), target(target_), value(value_)
{
    setLook(u"gui-game-colorSwatch", kSwatchBorders, 0, 0, kSwatchBorders);
    setWidth(kSwatchWidth);
    captionLocation = CAPTION_CENTRE;
    castsShadow = false;
}

void MenuItemColorSwatch::tick(double time, double dt)
{
    MenuItem::tick(time, dt);
    if (!hovered || disabled || !vyr->pInput->isAnyPointerPressed()) {
        return;
    }
    if (enabled) {
        onClick();
        return;
    }
    auto* locked = new ContextConfirm();
    locked->question = languageText(TXT_FEATURELOCKED);
    locked->build();
    global->contextManager->push(locked);
}

void MenuItemColorSwatch::onClick() { target = value; }

void MenuItemColorSwatch::render()
{
    MenuItem::render();
    drawPicture();
    // A locked swatch shows the unlock mark even when the word already holds its value.
    if (!enabled) {
        drawGlyph(kSwatchUnlockMark);
    } else if (!bHidden && isSelected()) {
        drawGlyph(kSwatchTick);
    }
    if (!vyr->bDebugLocked) {
        drawColourCode();
    }
}

void MenuItemColorSwatch::drawColourCode()
{
    Renderable code;
    code.color = kSwatchCodeColour;
    // Placed in the parent's space, so the item's own scale does not change the size of the
    // digits.
    code.parentMatrix = parentMatrix;
    code.setPosition(V3(position.x, position.y - kSwatchCodeDrop, position.z));
    code.onXformChanged();
    // The mask drops the alpha byte: 0xFF408040 prints as 408040.
    global->fontSmall->renderText(&code, kSwatchGlyphCentred, formatString(u"%06x", color & 0xFFFFFFu));
}

void MenuItemColorSwatch::drawGlyph(char16_t glyph)
{
    Renderable mark;
    mark.color = currentColour;
    mark.parentMatrix = xform;
    mark.onXformChanged();
    global->fontMedium->renderText(&mark, kSwatchGlyphCentred, std::u16string(1, glyph));
}
