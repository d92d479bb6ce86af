/*
 * Picks the sprite's picture from the scene's clock on each tick, keeping no timer of its own.
 */
#include "cutscenes/FortuneTellerSprite.h"

#include <algorithm>

#include "base/EffectSupport.h"
#include "media/Texture.h"

namespace {
constexpr int32_t kTellerFrames = 2;
}  // namespace

FortuneTellerSprite::FortuneTellerSprite() : sheet(findSheet(u"fortuneTeller")) { setSkin(sheet->skins.front()); }

void FortuneTellerSprite::tick(double time, double dt)
{
    Renderable::tick(time, dt);
    const int32_t last = sheetFrameCount(sheet) - 1;
    // At 3.7 s the time is cut to 3 and gives frame 1; a sheet with a single picture stays on
    // frame 0.
    const int32_t frame = static_cast<int32_t>(time) % kTellerFrames;
    // A negative remainder counts as past the end.
    setSkin(sheet->skins[static_cast<size_t>(frame < 0 ? last : std::min(frame, last))]);
}
