/*
 * Turns a running phase into sheet frames and swaps the owner's skin when the frame changes.
 */
#include "objects/CollectibleAnimation.h"

#include <algorithm>
#include <cmath>

#include "core/RandomSeed.h"
#include "core/ResourceManager.h"
#include "core/Vyr.h"
#include "media/Renderable.h"
#include "media/Texture.h"

CollectibleAnimation::CollectibleAnimation(const std::u16string& sheetName, Spread spread)
    : sheet(FIND_RESOURCE(Texture, sheetName)), spread(spread), phase(static_cast<float>(localRandom()) / 65536.0f)
{
}

void CollectibleAnimation::start(Renderable& owner)
{
    // The phase keeps its random start, so the first advance may jump straight to a later frame.
    frame = 0;
    owner.setSkin(sheet->skins.at(0));
}

bool CollectibleAnimation::advance(Renderable& owner, double step)
{
    phase = std::fmod(phase + static_cast<float>(step), 1.0f);
    const auto count = static_cast<int32_t>(sheet->skins.size());
    // With 8 frames at phase 0.9, the short spread gives 0.9 * 7 = frame 6 and the full one 0.9 *
    // 8 = frame 7. The min keeps a product rounded up to the count inside the sheet.
    const int32_t shown = spread == SPREAD_SHORT ? static_cast<int32_t>(phase * static_cast<float>(count - 1))
                                                  : std::min(static_cast<int32_t>(phase * static_cast<float>(count)), count - 1);
    if (shown == frame) {
        return false;
    }
    frame = shown;
    owner.setSkin(sheet->skins.at(static_cast<size_t>(shown)));
    return true;
}
