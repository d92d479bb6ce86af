/*
 * Drives size and turn from a single progress value that runs from 0 to 1 at a random rate.
 */
#include "cutscenes/GalaxyGlint.h"

#include <cmath>

#include "base/EffectSupport.h"
#include "core/MathConstants.h"
#include "core/RandomSeed.h"

namespace {
constexpr float kTurn = 5;
}  // namespace

GalaxyGlint::GalaxyGlint(float x, float y, float z)
{
    // A decoration: its bounds are never computed and the pointer never picks it.
    bSkipVisibility = true;
    setSkin(findFrame(u"glint:0"));
    position = V3(x, y, z);
    rate = 0.5f + 0.5f * randomFraction();
    scale = V3(0, 0, 1);
    // The random part is 0 to 127, so the alpha lies between 128 and 255.
    color = withAlpha(0xffffffff, 128 + static_cast<int32_t>(localRandom() & 0x7f));
    onXformChanged();
}

void GalaxyGlint::tick(double time, double dt)
{
    Renderable::tick(time, dt);
    progress += rate * static_cast<float>(dt);
    // Half a sine wave: size 0 at the start, full at progress 0.5 and back to 0 at 1, so the
    // removal doesn't show.
    setScaleXY(std::sin(kPi * progress));
    rotation.z = kTurn * progress;
    onXformChanged();
    if (progress >= 1) {
        bPendingDelete = true;
    }
}
