/*
 * Puts the version label and the scroller on the screen, then watches the scroller's text layer
 * and finishes once that layer has no children left.
 */
#include "frontend/ContextCredits.h"

#include "appdata/Global.h"
#include "core/Identity.h"
#include "core/TextUtils.h"
#include "core/Vyr.h"
#include "frontend/CreditsScroller.h"
#include "media/PixelFactor.h"
#include "media/VyrGraphics.h"
#include "widgets/ContextMenuBackground.h"
#include "widgets/TextLabel.h"

namespace {

constexpr int32_t kAlignBottomRight = 0x28;

}  // namespace

ContextCredits::ContextCredits() : scroller(new CreditsScroller())
{
    deleteWhenFinished = true;
    skippable = true;
    background = global->menuBackground;
    const VyrGraphics& graphics = *vyr->pVyrGraphics;
    auto* version =
        new TextLabel(static_cast<float>(graphics.virtualWidth / 2 - 4),
                      static_cast<float>(2 - graphics.virtualHeight / 2), 0,
                      formatString(u"%s %dx", getVersionBanner(), pixelFactor()), global->fontSmall, 0xFFFFFFFF);
    version->alignment = kAlignBottomRight;
    addChild(version);
    // The lines must be added before the first tick, because an empty text layer counts as the end
    // of the credits.
    scroller->addCredits();
    addChild(scroller);
}

void ContextCredits::tickContents(double time, double dt)
{
    ContextMenu::tickContents(time, dt);
    if (!scroller->textLayer->firstChild) {
        finished = true;
    }
}
