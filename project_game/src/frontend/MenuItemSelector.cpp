/*
 * Changes an integer by arrow presses and draws the arrows and the value. A press goes from tick
 * to arrowUnder, which answers by screen side; tick turns that into reading order, clamps the
 * target and calls onClick. Derived classes can replace renderValue and use fitBetweenArrows for
 * their text. The target is a reference shared with the caller, so a change made elsewhere shows
 * at the next draw.
 */
#include "frontend/MenuItemSelector.h"

#include <algorithm>

#include "scene/Context.h"
#include "core/TextUtils.h"
#include "core/Vyr.h"
#include "widgets/NineSlicePanel.h"
#include "widgets/ReadingDirection.h"
#include "media/FontQuad.h"
#include "media/VyrInput.h"

namespace {

// The arrows' navigation points and hit centres lie this far inside the frame's ends; a press counts
// within the radius of them.
constexpr float kArrowInset = 24;
constexpr float kArrowRadius = 50;
// The arrow glyphs are drawn this far inside the ends.
constexpr float kGlyphInset = 15;
constexpr char16_t kLeftArrow = 7;
constexpr char16_t kRightArrow = 8;
// Room between an arrow and the value's text.
constexpr float kArrowGap = 3;

}  // namespace

MenuItemSelector::MenuItemSelector(float x, float y, float z, int32_t& target_, int32_t minValue_, int32_t maxValue_,
                                   int32_t step_, const std::u16string& caption_, const std::u16string& hint_)
    : MenuItem(x, y, z, caption_, hint_), target(target_), minValue(minValue_), maxValue(maxValue_), step(step_)
{
}

V3 MenuItemSelector::getNavigationPoint(int32_t index)
{
    if (index != 0 && index != 1) {
        return kNoPoint;
    }
    // A frame 200 wide puts the points 76 to either side of the centre.
    const float offset = getFrame().width / 2 - kArrowInset;
    const auto* context = static_cast<Context*>(findContext());
    return context->worldToPointer(V3(position.x + (index == 0 ? -offset : offset), position.y, position.z));
}

int32_t MenuItemSelector::arrowUnder(const V3& pointer)
{
    const float offset = getFrame().width / 2 - kArrowInset;
    const auto within = [&](float localX) {
        const V3 arrow = local2world(V3(localX, 0, 0));
        return (pointer - arrow).length() < kArrowRadius;
    };
    // The side is tested as well as the radius because the two circles overlap on an unscaled
    // frame narrower than 148; a press there counts for its own side.
    if (position.x > pointer.x && within(-offset)) {
        return -1;
    }
    if (pointer.x > position.x && within(offset)) {
        return 1;
    }
    return 0;
}

void MenuItemSelector::tick(double time, double dt)
{
    MenuItem::tick(time, dt);
    if (disabled || !hovered || !vyr->pInput->isAnyPointerPressed()) {
        return;
    }
    const Context* context = vyr->currentContext;
    // With readingDirection -1 the right arrow counts down: from 5 with step 2 it gives 3. A press
    // off both arrows adds 0 but still reaches onClick.
    target += arrowUnder(context->mousePosition) * step * readingDirection;
    target = std::clamp(target, minValue, maxValue);
    onClick();
}

void MenuItemSelector::render()
{
    MenuItem::render();
    if (bHidden || disabled) {
        return;
    }
    renderArrows();
}

void MenuItemSelector::renderArrows()
{
    UColor colour = normalColour;
    if (vyr->pInput->inputMode != VyrInput::MODE_TOUCH) {
        // Outside touch mode the arrows fade with the glow: 0.5 gives alpha 127, and 0 makes them
        // fully transparent.
        const auto alpha = static_cast<uint32_t>(255 * std::clamp(glow, 0.0, 1.0));
        colour = (hoverColour & 0x00FFFFFFu) | alpha << 24;
    }
    const bool ltr = readingDirection > 0;
    // An arrow vanishes when its direction has no values left; the ends swap sides in
    // right-to-left languages.
    const bool showLeft = ltr ? target > minValue : target < maxValue;
    const bool showRight = ltr ? target < maxValue : target > minValue;
    const float offset = baseScale * (getFrame().width / 2 - kGlyphInset);
    const auto draw = [&](float dx, int32_t flags, char16_t glyph) {
        Renderable arrow;
        arrow.color = colour;
        arrow.position = V3(position.x + dx, position.y, position.z);
        arrow.scale = V3(baseScale, baseScale, 1);
        arrow.onXformChanged();
        font->renderText(&arrow, flags, std::u16string(1, glyph));
    };
    if (showLeft) {
        draw(-offset, 0x12, kLeftArrow);
    }
    if (showRight) {
        draw(offset, 0x18, kRightArrow);
    }
}

float MenuItemSelector::fitBetweenArrows(const std::u16string& text)
{
    const float arrows = font->getTextSize(false, nullptr, 0, std::u16string{kLeftArrow, kRightArrow}).width;
    const float available = getFrame().width - 2 * (kGlyphInset + kArrowGap) - arrows;
    const float width = font->getTextSize(false, nullptr, 0, text).width;
    // With a frame of 256 and arrows 20 wide, 200 units are free, so a text of 250 is scaled by
    // 0.8. With 10 or less free the text keeps its full size.
    return available > 10 && width > available ? available / width : 1.0f;
}

void MenuItemSelector::renderValue(const V3& at) { renderCentredText(at, formatString(u"%d", target), 1); }
