#include "effects/WaterCausticsLayer.h"

#include <cmath>
#include <numbers>

#include "base/SessionWorld.h"
#include "core/LerpFunctions.h"
#include "core/MathConstants.h"
#include "core/Vyr.h"
#include "media/Camera.h"
#include "media/VyrGraphics.h"
#include "scene/Context.h"

VYR_REGISTER_ABSTRACT(WaterCausticsLayer, Renderable);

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

// The height of the camera that flies the level where a level is played; elsewhere (a cutscene, a menu) the
// camera in use. The layer itself is drawn in a context of its own whose camera never moves.
float viewHeight()
{
    const SessionWorld* world = SessionWorld::current();
    const Context* level = world ? world->currentLevel : nullptr;
    if (level && level->camera) {
        return level->camera->position.y;
    }
    return Camera::active != nullptr ? Camera::active->position.y : 0;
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
    color = blendColour(0x80FFFFFF, 0x80000000, clamp01((240 - viewHeight()) / 1440));
}
