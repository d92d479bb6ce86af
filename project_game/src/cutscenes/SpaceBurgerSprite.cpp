/*
 * Cycles the sprite's pictures straight from the scene's clock, so the picture depends on the time
 * alone.
 */
#include "cutscenes/SpaceBurgerSprite.h"

#include <algorithm>

#include "base/EffectSupport.h"
#include "media/Texture.h"

namespace {
constexpr double kFramesPerSecond = 16;
constexpr int32_t kBurgerFrames = 3;
}  // namespace

SpaceBurgerSprite::SpaceBurgerSprite() : sheet(findSheet(u"spaceBurger")) { setSkin(sheet->skins.front()); }

void SpaceBurgerSprite::tick(double time, double dt)
{
    Renderable::tick(time, dt);
    // At 0.2 s the product 3.2 is cut to 3 and wraps to frame 0. A shorter sheet holds its last
    // picture instead.
    const int32_t frame = static_cast<int32_t>(time * kFramesPerSecond) % kBurgerFrames;
    setSkin(sheet->skins[static_cast<size_t>(std::min(frame, sheetFrameCount(sheet) - 1))]);
}
