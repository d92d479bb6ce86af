/*
 * Builds the beam that announces an attack. The span chosen by the caller becomes a length in
 * virtual screen units, and the effect is then placed, turned, scaled and timed before it is
 * handed to showEffect. The beam keeps a link to the enemy that warns, so it does not outlast it.
 */
#include "enemies/WarningBeams.h"

#include "base/EffectSupport.h"
#include "base/SessionWorld.h"
#include "core/Vyr.h"
#include "effects/BeamEffect.h"
#include "effects/BeamSkin.h"
#include "effects/ShowEffect.h"
#include "media/Quad.h"
#include "media/VyrGraphics.h"

namespace {
constexpr float kWarningScroll = -0.25f;
constexpr int32_t kWarningStartAnchor = 4;

float screenSpan(WarningSpan span)
{
    const VyrGraphics* graphics = vyr ? vyr->pVyrGraphics : nullptr;
    // Without graphics there is no screen to measure, and the length is 0.
    if (!graphics) {
        return 0;
    }
    return static_cast<float>(span == WarningSpan::SCREEN_HEIGHT ? graphics->virtualHeight : graphics->virtualWidth);
}
}  // namespace

void showWarningBeam(VyrBase* watched, const V3& at, float angle, uint32_t colour, double life, double delay,
                     WarningSpan span)
{
    showEffect(&SessionScene::particleGroup, [&] {
        const SessionWorld* world = SessionWorld::current();
        // A zoom of 0 would shrink the beam to nothing, so 1 stands in for it.
        const float zoom = world->zoomFactor != 0 ? world->zoomFactor : 1.0f;
        auto* beam = new BeamEffect(static_cast<const Quad*>(findFrame(u"warningBeam:0")), kWarningScroll);
        beam->target.set(watched);
        beam->followTarget = true;
        // The length is set unscaled and the zoom is applied by the scale below: a span of 600 at
        // a zoom of 0.5 is drawn 300 long.
        beam->beamSkin()->setLength(screenSpan(span));
        beam->pSkin->setAnchor(kWarningStartAnchor);
        beam->position = at;
        beam->rotation = V3(0, 0, angle);
        beam->setScaleXY(zoom);
        beam->color = colour;
        beam->life = life;
        beam->delay = delay;
        // Comes last so that it takes in the position, rotation and scale set above.
        beam->onXformChanged();
        return beam;
    });
}
