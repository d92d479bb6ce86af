/*
 * Draws a sliding icon with a label and a value beside it. The constructor sets frame, colour and
 * mirroring, tick derives the position from basePosition and the time in state, and render lays
 * both texts out from that position, so they slide along with the icon. basePosition has to be set
 * before the first tick for the slide to end in the right place.
 */
#include "effects/BonusIcon.h"

#include <algorithm>

#include "appdata/Global.h"
#include "base/EffectSupport.h"
#include "media/FontQuad.h"
#include "media/Skin.h"

VYR_REGISTER_ABSTRACT(BonusIcon, Renderable);

namespace {

constexpr float kNarrowBox = 108;
constexpr float kWideBox = 204;
constexpr float kNarrowLabelGap = 98;
constexpr float kWideLabelGap = 2;
constexpr float kValueGap = 2;
constexpr uint32_t kTextColour = 0x80FFFFFF;
constexpr int32_t kLeftCentred = 18;
constexpr int32_t kRightCentred = 24;

float textWidth(FontQuad& font, const std::u16string& text)
{
    return font.getTextSize(false, nullptr, 0, text).width;
}

} // namespace

BonusIcon::BonusIcon(uint32_t colour, int32_t side, bool narrow, const std::u16string& label,
                     const std::u16string& value)
    : side(side), label(label), value(value), narrow(narrow)
{
    pSkin = findFrame(u"hud:3");
    color = colour;
    scale = V3(static_cast<float>(-side), 1, 1);
    onXformChanged();
}

float BonusIcon::labelScale(float labelWidth, float valueWidth, bool narrow)
{
    // A value wider than the box leaves no room: the label shrinks to nothing rather than turning over.
    const float available = std::max((narrow ? kNarrowBox : kWideBox) - (valueWidth + kValueGap), 0.0f);
    // In the wide box a value 62 wide leaves 204 - (62 + 2) = 140, so a label 200 wide is scaled
    // by 0.7. The division is reached only when the label is wider than a room of at least 0, so
    // its divisor is positive.
    return labelWidth > available ? available / labelWidth : 1.0f;
}

void BonusIcon::tick(double time, double dt)
{
    VyrBase::tick(time, dt);
    const float t = static_cast<float>(std::clamp(2 * timeInState, 0.0, 1.0));
    // Quadratic ease-out: a quarter of a second in, t is 0.5 and e is 0.75, so only a quarter of
    // the icon's width is left to slide. From half a second on the offset is 0.
    const float e = 1 - (1 - t) * (1 - t);
    position = basePosition + V3(pSkin->width * (1 - e) * static_cast<float>(side), 0, 0);
    scale = V3(static_cast<float>(-side), 1, 1);
    onXformChanged();
}

void BonusIcon::render()
{
    if (bHidden) {
        return;
    }
    Renderable::render();
    FontQuad& font = *global->fontTiny;
    const float s = labelScale(textWidth(font, label), textWidth(font, value), narrow);
    const float sideF = static_cast<float>(side);
    // The label goes through a temporary Renderable because it needs its own horizontal scale; the
    // value is drawn unscaled with drawText.
    Renderable text;
    text.position = position + V3(-sideF * (narrow ? kNarrowLabelGap : kWideLabelGap), 0, 0);
    text.scale = V3(s, 1, 1);
    text.color = kTextColour;
    text.onXformChanged();
    font.renderText(&text, side == -1 ? kLeftCentred : kRightCentred, label);
    // The value takes the opposite alignment to the label, so it grows from the far end of the box
    // back towards it.
    font.drawText(text.position + V3(-sideF * (narrow ? kNarrowBox : kWideBox), 0, 0), kTextColour,
                  side == -1 ? kRightCentred : kLeftCentred, value);
}
