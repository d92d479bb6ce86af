#include "effects/WaterCausticsLayer.h"

#include <cmath>
#include <numbers>

#include "core/LerpFunctions.h"
#include "core/Vyr.h"
#include "media/Camera.h"
#include "media/VyrGraphics.h"
#include "core/MathConstants.h"

VYR_REGISTER_ABSTRACT(WaterCausticsLayer, BackgroundLayer);

namespace {

// Each channel of the colour blended from `a` to `b` by f.
UColor blendColour(uint32_t a, uint32_t b, float f)
{
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const auto ca = static_cast<float>((a >> shift) & 0xFF);
        const auto cb = static_cast<float>((b >> shift) & 0xFF);
        out |= static_cast<uint32_t>(ca + (cb - ca) * f) << shift;
    }
    return out;
}

} // namespace

WaterCausticsLayer::WaterCausticsLayer()
    : BackgroundLayer(u"waterCaustics:0", vyr->pVyrGraphics->virtualWidth + 100,
                      vyr->pVyrGraphics->virtualHeight + 100)
{
}

void WaterCausticsLayer::tick(double time, double dt)
{
    Renderable::tick(time, dt);
    const double phase = time / 32 - std::floor(time / 32);
    const auto p = static_cast<float>(phase);
    wave(p, p, 4, static_cast<float>(time), kTwoPi, kTwoPi);
    const float cameraY = Camera::active != nullptr ? Camera::active->position.y : 0;
    color = blendColour(0x80FFFFFF, 0x80000000, clamp01((240 - cameraY) / 1440));
}
