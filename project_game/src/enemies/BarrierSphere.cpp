/*
 * Fills in the values of the round barrier and marks each change of stage with a burst of debris
 * and a low metal sound.
 */
#include "enemies/BarrierSphere.h"

#include "base/EffectSupport.h"
#include "base/ReplicatedCall.h"
#include "base/SessionWorld.h"
#include "core/MathConstants.h"
#include "enemies/BarrierCalls.h"
#include "enemies/EnemyLook.h"

VYR_REGISTER(BarrierSphere, Barrier);
GAME_REGISTER_OWN_CALL(RPCBarrierSphereConstruct, BarrierSphere, RPCBarrierConstruct);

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
    // Has to follow the sheet and first frame, which stageFrame() reads; the three stages then
    // show frames 0, 1 and 2.
    updateStageLook();
}

void BarrierSphere::onDamageStageChanged()
{
    stageBreakBurst(position, kBarrierSphereMixedMetalDebris);
    playNamedSoundAt(u"impactMetal1", position, -0.25f, -0.25f);
}
