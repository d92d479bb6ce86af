/*
 * Picks a barrier's skin from a run of frames in one sheet and supplies the burst for its death.
 * The concrete kind's constructor has to set the sheet before it calls updateStageLook(), or no
 * frame is found.
 */
#include "enemies/Barrier.h"

#include "base/ReplicatedCall.h"
#include "base/SessionWorld.h"
#include "core/MathConstants.h"
#include "effects/ExplosionBurst.h"
#include "effects/ShowEffect.h"
#include "media/Texture.h"
#include "objects/EnemyCalls.h"

VYR_REGISTER_ABSTRACT(Barrier, BarrierBase);
GAME_REGISTER_OWN_CALL(RPCBarrierOnDamageTaken, Barrier, RPCEnemyOnDamageTaken);
GAME_REGISTER_OWN_CALL(RPCBarrierOnDeath, Barrier, RPCEnemyOnDeath);
GAME_REGISTER_OWN_CALL(RPCBarrierVanish, Barrier, RPCEnemyVanish);

namespace {
constexpr int32_t kBarrierStages = 3;
}

Barrier::Barrier() { classprop_numDamageStages = kBarrierStages; }

Skin* Barrier::stageFrame() const
{
    // With a first frame of 4, stage 2 shows frame 6. A missing sheet or an index outside it gives
    // null, which leaves the current skin on.
    const int32_t index = firstStageFrame + damageStage;
    if (!stageSheet || index < 0 || index >= static_cast<int32_t>(stageSheet->skins.size())) {
        return nullptr;
    }
    return stageSheet->skins[static_cast<size_t>(index)];
}

void Barrier::deathBurst(const V3& at, float s)
{
    showEffect(&SessionScene::topEffectGroup, [&] {
        return new ExplosionBurst(8, at.x, at.y, at.z, 10 * s, 75 * s, 0, kTwoPi, 0.75f * s, 1.5f * s, 0xFFFF8000,
                                  1.5, 2.0);
    });
}
