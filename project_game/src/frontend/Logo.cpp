/*
 * Draws three sprites as one logo. They are members and not children, so transform, alpha and
 * drawing are each passed on by hand.
 */
#include "frontend/Logo.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "scene/Context.h"
#include "core/ResourceManager.h"
#include "core/Vyr.h"
#include "media/Camera.h"
#include "media/Skin.h"

namespace {

constexpr double kTwirlTurnRate = -0.25;
constexpr float kTwirlGrowth = 3;

}  // namespace

Logo::Logo()
{
    picture.setSkin(FIND_RESOURCE(Skin, u"logo:0"));
    twirlShadow.setSkin(FIND_RESOURCE(Skin, u"logoTwirl:0"));
    twirlShadow.color = 0xFF000000;
    twirl.setSkin(FIND_RESOURCE(Skin, u"logoTwirl:0"));
    twirl.setPosition(V3(0, 10, 0));
}

void Logo::onXformChanged()
{
    // The base call comes first, so the parts receive the new matrix.
    TimedSprite::onXformChanged();
    for (Renderable* part : {&picture, &twirlShadow, &twirl}) {
        part->setParentMatrix(xform);
    }
}

void Logo::tick(double time, double dt)
{
    TimedSprite::tick(time, dt);
    // Only the alpha is copied, which keeps the shadow black while it fades with the logo.
    const UColor alpha = color & 0xFF000000u;
    for (Renderable* part : {&picture, &twirlShadow, &twirl}) {
        part->color = (part->color & 0x00FFFFFFu) | alpha;
    }
    elapsed += dt;
    float lean = 0;
    const Camera* camera = vyr->currentContext ? vyr->currentContext->camera : nullptr;
    if (camera) {
        // Level with the camera the twirls lean by 0.3 pi; raised by as much as its distance, by
        // only 0.05 pi.
        lean = static_cast<float>(0.3 * std::numbers::pi) -
               std::atan2(position.y - camera->position.y, position.z - camera->position.z);
    }
    // With fadeIn 1 and delay 0, the scale is 0 at 1 second, 1.5 at 1.5 seconds and 3 from 2
    // seconds on.
    const auto grown = static_cast<float>(std::clamp(elapsed - (fadeIn + std::max(delay, 0.0)), 0.0, 1.0));
    for (Renderable* part : {&twirlShadow, &twirl}) {
        part->rotation = V3(lean, 0, static_cast<float>(kTwirlTurnRate * time));
        part->setScaleXY(kTwirlGrowth * grown);
    }
}

void Logo::render()
{
    if (delay > 0) {
        return;
    }
    // Back to front: the picture must come last to lie on top.
    twirlShadow.render();
    twirl.render();
    picture.render();
}
