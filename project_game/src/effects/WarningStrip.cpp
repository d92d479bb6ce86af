/*
 * Builds a striped ring and gives it a caption as a child, both made for the same duration. The
 * ring turns and fades by its own elapsed clock in tick, while the caption is handed matching
 * lifetime and fade times when it is built.
 */
#include "effects/WarningStrip.h"

#include <cmath>
#include <numbers>

#include "appdata/Global.h"
#include "base/EffectSupport.h"
#include "effects/RingQuad.h"
#include "language/TextIds.h"
#include "media/Language.h"
#include "widgets/TextLabel.h"

VYR_REGISTER_ABSTRACT(WarningStrip, Renderable);

namespace {
constexpr int32_t kVerticalCentring = 0x10;
constexpr double kCaptionFade = 0.5;
}  // namespace

WarningStrip::WarningStrip(float x, float y, float z, float radius, UColor colour, const std::u16string& text)
{
    auto* ring = new RingQuad(graphicsDetail() != 0 ? 64 : 32);
    const auto* stripe = static_cast<const Quad*>(findFrame(u"warningStrip:0"));
    ring->setFromQuad(stripe, stripeRepeats(radius));
    // The band straddles the radius: radius 100 and a stripe 20 high give 110 and 90.
    ring->setRadii(radius + stripe->height / 2, radius - stripe->height / 2);
    setSkin(ring);
    bOwnsSkin = true;
    setPosition(V3(x, y, z));
    color = colour;
    auto* caption = new TextLabel(x, y, z, text, global ? global->fontSmall : nullptr, colour);
    caption->alignment |= kVerticalCentring;
    caption->shadowed = false;
    // This copies the value, so a later change of duration does not reach the caption.
    caption->lifetime = duration;
    caption->fadeIn = kCaptionFade;
    caption->fadeOut = kCaptionFade;
    addChild(caption);
}

void WarningStrip::render()
{
    Renderable::render();
    VyrBase::render();
}

WarningStrip* WarningStrip::zone(float x, float y, float z, float radius, bool safe)
{
    return new WarningStrip(x, y, z, radius, safe ? kSafeColour : kDangerColour,
                            languageText(safe ? TXT_SAFEZONE : TXT_DANGERZONE));
}

float WarningStrip::stripeRepeats(float radius)
{
    // Radius 200 gives 4.91 repeats, cut down to 4.75. A radius under about 10.2 gives 0.
    return std::trunc(2 * std::numbers::pi_v<float> * radius / 256 * 4) / 4;
}

void WarningStrip::tick(double time, double dt)
{
    Renderable::tick(time, dt);
    rotation.z += static_cast<float>(dt * 0.125);
    onXformChanged();
    // The alpha uses elapsed before dt is added, so the first tick draws the ring fully
    // transparent.
    double alpha = 255;
    if (elapsed < 0.5) {
        alpha = 255 * elapsed / 0.5;
    } else if (duration - elapsed < 0.5) {
        alpha = 255 * (duration - elapsed) / 0.5;
    }
    color = withAlpha(color, static_cast<int32_t>(alpha));
    elapsed += dt;
    if (elapsed > duration) {
        bPendingDelete = true;
    }
}
