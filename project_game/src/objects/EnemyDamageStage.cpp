/*
 * Derives a damage stage from the health and keeps the enemy's look in step with it. A hit that
 * does not kill recomputes the stage; a change pays stage points and calls onDamageStageChanged,
 * and the look is refreshed either way. The stage itself is not sent, since netPostReplicate works
 * it out again.
 */
#include "objects/EnemyDamageStage.h"

#include <algorithm>

#include "base/PlayerInfo.h"
#include "core/Packet.h"
#include "media/Texture.h"
#include "objects/DamageStages.h"

// No factory: a body without damage stages cannot stand, so only the subclasses that set them are made.
VYR_REGISTER_ABSTRACT(EnemyDamageStage, Enemy);

void EnemyDamageStage::calcDamageStage()
{
    damageStage = damageStageOf(health, maxHealth, classprop_numDamageStages);
}

void EnemyDamageStage::showStageFrame(const Texture* sheet)
{
    if (!sheet || sheet->skins.empty()) {
        return;
    }
    const auto last = static_cast<int32_t>(sheet->skins.size()) - 1;
    // Stage 5 on a sheet of 3 frames shows frame 2.
    Skin* frame = sheet->skins[static_cast<size_t>(std::clamp(damageStage, 0, last))];
    if (frame != pSkin) {
        setSkin(frame);
        onXformChanged();
    }
}

void EnemyDamageStage::local_onDamageTaken(GameObject* attacker, const V3&, bool killed)
{
    // The killing hit leaves the stage alone and pays no stage points.
    if (killed) {
        return;
    }
    const int32_t previous = damageStage;
    calcDamageStage();
    // Pays once per change, so a hit that jumps from stage 0 to 2 gives the points one time.
    if (damageStage != previous) {
        if (stagePoints > 0 && attacker && attacker->playerOwner.get()) {
            attacker->getPlayerOwner()->addPoints(calcFinalPoints(stagePoints));
        }
        onDamageStageChanged();
    }
    updateStageLook();
}

void EnemyDamageStage::netReplicate(Packet& packet)
{
    Enemy::netReplicate(packet);
    // The receiver needs the maximum to compute the stage from the health that Enemy sends.
    packet.doPackedInt(maxHealth);
}

void EnemyDamageStage::netPostReplicate()
{
    Enemy::netPostReplicate();
    calcDamageStage();
    updateStageLook();
}
