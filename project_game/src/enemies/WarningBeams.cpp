#include "enemies/WarningBeams.h"

#include "base/EffectSupport.h"
#include "base/SessionWorld.h"
#include "effects/BeamEffect.h"
#include "effects/BeamSkin.h"
#include "effects/ShowEffect.h"
#include "media/Quad.h"

namespace {
constexpr float kWarningScroll = -0.25f;
constexpr int32_t kWarningStartAnchor = 4;
}

void showWarningBeam(VyrBase* watched, const V3& at, float angle, uint32_t colour, double life, double delay)
{
    showEffect(&SessionScene::particleGroup, [&] {
        const SessionWorld* world = SessionWorld::current();
        const WorldRect r = world->getVisibleRect();
        const float zoom = world->zoomFactor != 0 ? world->zoomFactor : 1.0f;
        auto* beam = new BeamEffect(static_cast<const Quad*>(findFrame(u"warningBeam:0")), kWarningScroll);
        beam->target.set(watched);
        beam->followTarget = true;
        // The screen's width, scaled by the zoom like the view.
        beam->beamSkin()->setLength((r.right - r.left) / zoom);
        beam->pSkin->setAnchor(kWarningStartAnchor);
        beam->position = at;
        beam->rotation = V3(0, 0, angle);
        beam->setScaleXY(zoom);
        beam->color = colour;
        beam->life = life;
        beam->delay = delay;
        beam->onXformChanged();
        return beam;
    });
}
