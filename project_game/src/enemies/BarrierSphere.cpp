#include "enemies/BarrierSphere.h"

#include "core/MathConstants.h"
#include "effects/DebrisEmitter.h"
#include "base/EffectSupport.h"
#include "effects/ExplosionPartEmitter.h"
#include "effects/ShowEffect.h"
#include "enemies/EnemyLook.h"
#include "base/SessionWorld.h"

VYR_REGISTER(BarrierSphere, Barrier);

namespace {
constexpr int32_t kBarrierSphereMixedMetalDebris = 7;
}

BarrierSphere::BarrierSphere()
{
    stageSheet = findSheet(u"barrierSphere");
    firstStageFrame = 0;
    baseHealth = 6000;
    points = 25000;
    impactPitch = -0.4f;
    dropChance[CARRIED_POWERUP] = 0.5f;
    dropCount[CARRIED_POWERUP] = 1;
    circles = {{V3(0, -4, 0), 22}};
    updateStageLook();
}

void BarrierSphere::onDamageStageChanged()
{
    const V3 at = position;
    if (graphicsDetail() >= 1) {
        showEffect(&SessionScene::topEffectGroup, [&] {
            return new ExplosionPartEmitter(findFrame(u"sparkB:0"), 10, at.x, at.y, at.z, 0, kTwoPi, 200, 400, 0.5f,
                                            1.0f, 3.0);
        });
    }
    showEffect(&SessionScene::topEffectGroup, [&] {
        return new DebrisEmitter(kBarrierSphereMixedMetalDebris, 6, at.x, at.y, at.z, kHalfPi, 3 * kPi / 2, 100, 300, 0.75f, 1.0f,
                                 true, 1.0, 0.0);
    });
    playNamedSoundAt(u"impactMetal1", at, -0.25f, -0.25f);
}
