/*
 * Plays a sheet once by turning accumulated progress into a frame index, then marks itself for
 * deletion.
 */
#include "effects/EggBreakEffect.h"

#include <algorithm>

#include "core/LerpFunctions.h"
#include "base/EffectSupport.h"
#include "media/Texture.h"

EggBreakEffect::EggBreakEffect(float x, float y, float z)
    : sheet(findSheet(u"eggBreak"))
    , rate(randomFraction() * 0.75f + 0.75f)
{
    setSkin(sheet->skins[0]);
    setPosition(V3(x, y, z));
}

void EggBreakEffect::tick(double time, double dt)
{
    Renderable::tick(time, dt);
    progress += rate * static_cast<float>(dt);
    // The clamp keeps the index inside the sheet when progress overshoots 1. With 5 frames,
    // progress 0.5 shows frame 2, and frame 4 appears only at 1.
    const float q = clamp01(progress);
    const auto frame = static_cast<int32_t>(q * static_cast<float>(sheetFrameCount(sheet) - 1));
    setSkin(sheet->skins[static_cast<size_t>(frame)]);
    if (progress >= 1) {
        bPendingDelete = true;
    }
}
