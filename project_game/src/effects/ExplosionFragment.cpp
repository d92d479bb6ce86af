/*
 * Turns a progress value from 0 to 1 into the look of one flame: tint, sheet frame and stretch.
 * FlyingSprite receives the flight values in the constructor.
 */
#include "effects/ExplosionFragment.h"

#include "base/EffectSupport.h"
#include "core/Color.h"
#include "media/Texture.h"

VYR_REGISTER_ABSTRACT(ExplosionFragment, FlyingSprite);

namespace {
constexpr UColor kHot = 0xFFFFFF00;
constexpr UColor kBurning = 0xFFFF0000;
constexpr UColor kSmoke = 0xFF404040;
constexpr float kHotPart = 0.25f;
}  // namespace

ExplosionFragment::ExplosionFragment(float x, float y, float z, float distance, float angle, float scale,
                                     Texture* sheet, double rate)
    : FlyingSprite(x, y, z, distance, angle, scale, kHot, sheet, rate, angle), baseScale(scale)
{}

void ExplosionFragment::pose(float p)
{
    // The two ramps meet at red when p is 0.25; p = 0.625 is halfway from red to grey.
    color = p < kHotPart ? lerpColor(kHot, kBurning, p / kHotPart)
                         : lerpColor(kBurning, kSmoke, (p - kHotPart) / (1 - kHotPart));
    const int32_t frames = sheetFrameCount(texture);
    // The index truncates: with 8 frames, p = 0.5 gives 3, and the last frame needs p = 1.
    if (frames > 0) {
        // An empty slot in the sheet keeps the frame shown so far.
        Skin* frame = texture->skins[static_cast<size_t>(static_cast<float>(frames - 1) * p)];
        if (frame != nullptr) {
            pSkin = frame;
        }
    }
    scale = V3((6 - 5 * p) * baseScale, baseScale, 1);
}
