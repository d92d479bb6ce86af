/*
 * Moves a sprite from start to end while its texture's frames play. Position and frame both derive
 * from one progress value, rate times the time in state, so they end together.
 */
#include "frontend/FlyingSprite.h"

#include <cmath>
#include <numbers>

#include "core/RandomSeed.h"
#include "media/Skin.h"
#include "media/Texture.h"

namespace {

constexpr int32_t kEaseOut = 3;

}  // namespace

FlyingSprite::FlyingSprite(float x, float y, float z, float distance, float direction, float scale_, UColor colour,
                           Texture* texture_, double rate_)
    : texture(texture_), start(x, y, z), end(start + V3(std::cos(direction), std::sin(direction), 0) * distance),
      rate(rate_)
{
    rotation.z = static_cast<float>(nextRandom()) / 65536.0f * 2 * std::numbers::pi_v<float>;
    color = colour;
    setScaleXY(scale_);
    position = start;
    onXformChanged();
}

void FlyingSprite::tick(double time, double dt)
{
    VyrBase::tick(time, dt);
    const double p = rate * timeInState;
    // A rate of 2 ends the flight after half a second.
    if (p > 1) {
        bPendingDelete = true;
        return;
    }
    const size_t frames = texture->skins.size();
    if (frames > 0) {
        // Rounds to the nearest frame: with 5 frames, progress 0.5 shows frame 2 and progress 1
        // shows frame 4.
        const auto frame = static_cast<size_t>(std::lround(p * static_cast<double>(frames - 1)));
        // An empty slot keeps the previous skin.
        if (Skin* skin = texture->skins[frame]) {
            pSkin = skin;
        }
    }
    position = V3::interpolate(start, end, static_cast<float>(p), kEaseOut);
    onXformChanged();
}
