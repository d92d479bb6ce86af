/*
 * Runs a drifting, spinning target whose look follows its damage stage. The sheet's frame count
 * sets the number of stages, so adding a frame adds a stage. Health and spin are settled in
 * local_construct(), and netReplicate() carries the spin to peers that did not draw it themselves.
 * Hits, stage changes and death show their effects on the peer that runs them, while the
 * satellites are dropped by the server alone.
 */
#include "enemies/Safebox.h"

#include <algorithm>

#include "base/EffectSupport.h"
#include "base/ReplicatedCall.h"
#include "base/SessionRoot.h"
#include "base/SessionWorld.h"
#include "core/Logger.h"
#include "core/MathConstants.h"
#include "core/Packet.h"
#include "core/RandomSeed.h"
#include "effects/ExplosionEmitter.h"
#include "effects/ExplosionPartEmitter.h"
#include "effects/ShowEffect.h"
#include "enemies/EnemyLook.h"
#include "media/Texture.h"
#include "net/NetRole.h"
#include "net/ServerOnlyScope.h"
#include "objects/EnemyCalls.h"
#include "objects/Navigator.h"
#include "objects/Satellite.h"

VYR_REGISTER(Safebox, EnemyDamageStage);
GAME_REGISTER_OWN_CALL(RPCSafeboxOnDamageTaken, Safebox, RPCEnemyOnDamageTaken);
GAME_REGISTER_OWN_CALL(RPCSafeboxOnDeath, Safebox, RPCEnemyOnDeath);
GAME_REGISTER_OWN_CALL(RPCSafeboxConstruct, Safebox, RPCEnemyConstruct);

namespace {
constexpr int32_t kSafeboxPoints = 10000;
// Both masks hold a single bit: 128 is bit 7 and 64 is bit 6.
constexpr int32_t kSafeboxResistantKinds = 128;
constexpr int32_t kSafeboxWeakKinds = 64;
constexpr int32_t kSafeboxHealthPerPlanet = 500;
constexpr int32_t kSafeboxPlanetOffset = 10;
constexpr float kSafeboxRadius = 40;
constexpr int32_t kSafeboxStoneDebris = 6;
}  // namespace

Safebox::Safebox()
{
    stageSheet = findSheet(u"safebox");
    classprop_numDamageStages = sheetFrameCount(stageSheet);
    points = kSafeboxPoints;
    resistantMask = kSafeboxResistantKinds;
    weakMask = kSafeboxWeakKinds;
    // Needs stageSheet, so it comes after the sheet lookup.
    updateStageLook();
}

void Safebox::local_construct()
{
    Enemy::local_construct();
    // Health grows by 500 with each planet: planet 0 gives 5000 and planet 4 gives 500 * 14 =
    // 7000.
    maxHealth = kSafeboxHealthPerPlanet * (campaignPlace().planet + kSafeboxPlanetOffset);
    setHealth(maxHealth, -1);
    // Two draws, the sign first and then a speed of up to a quarter turn per second either way.
    // Changing their number or order would shift every later draw from this generator.
    const float sign = THEROLE->random.getI(2) == 0 ? -1.0f : 1.0f;
    spinSpeed = (THEROLE->random.getF(kPi) - kHalfPi) * sign;
    addCollisionCircle(V3(), kSafeboxRadius);
}

void Safebox::netReplicate(Packet& packet)
{
    EnemyDamageStage::netReplicate(packet);
    // The spin follows the base's fields; this order is the packet's layout, so sender and
    // receiver must agree on it.
    packet.doFloat16(spinSpeed);
}

void Safebox::tick(double time, double dt)
{
    moveByNavigator(time, dt, false);
    // The spin is added up by dt, independent of the flight's heading.
    rotation.z += spinSpeed * static_cast<float>(dt);
    onXformChanged();
    Enemy::tick(time, dt);
}

void Safebox::updateStageLook()
{
    const int32_t frames = sheetFrameCount(stageSheet);
    // An empty sheet leaves before the clamp, whose upper bound would otherwise be -1, below its
    // lower one.
    if (frames == 0) {
        return;
    }
    // Stages beyond the sheet show its last frame: with 4 frames, stage 6 shows frame 3.
    Skin* frame = stageSheet->skins[static_cast<size_t>(std::clamp(damageStage, 0, frames - 1))];
    if (frame != pSkin) {
        setSkin(frame);
        onXformChanged();
    }
}

void Safebox::onDamageStageChanged()
{
    stageBreakBurst(position, kSafeboxStoneDebris);
    playNamedSoundAt(u"impactRockMedium", position, -0.25f, -0.25f);
    rockBackground(0.025f, 0.5f);
}

void Safebox::local_onDamageTaken(GameObject* attacker, const V3& hitPosition, bool killed)
{
    EnemyDamageStage::local_onDamageTaken(attacker, hitPosition, killed);
    // A killing hit makes no ricochet sound; local_onDeath() plays the explosion instead.
    if (!killed) {
        playGroupSoundAt(u"ricochets", hitPosition, -0.25f, 0.25f);
    }
}

void Safebox::local_onDeath(GameObject* attacker)
{
    Enemy::local_onDeath(attacker);
    {
        // The inner block ends the server scope before the effects below, which are not meant for
        // the server alone.
        ServerOnlyScope scope;
        if (!scope.skip) {
            server_dropSatellites();
        }
    }
    const V3 at = position;
    if (graphicsDetail() >= 1) {
        showEffect(&SessionScene::topEffectGroup, [&] {
            return new ExplosionPartEmitter(findFrame(u"sparkB:0"), 20, at.x, at.y, at.z, 0, kTwoPi, 400, 800, 0.5f,
                                            1.0f, 2.0);
        });
    }
    showEffect(&SessionScene::effectGroup, [&] {
        return new ExplosionEmitter(findSheet(u"debrisPanel"), 3, at.x, at.y, at.z, kHalfPi, 3 * kPi / 2, 200, 400,
                                    0.5f, 1.0f, 0, 0, 0xFFFF8000, 0xFFFF8000, 0xFFFFFF00, 0x80FFFFFF, 1.0, 0.125);
    });
    playNamedSoundAt(u"explosionMetalLarge", at, -0.1f, 0.1f);
    rockBackground(0.1f, 2.0f);
}

void Safebox::server_dropSatellites()
{
    const SessionRoot* root = SessionRoot::current();
    // Without a session root the count is 0 and nothing drops; with three players, three
    // satellites start from the same point.
    const int32_t players = root ? root->countPlayers() : 0;
    for (int32_t i = 0; i < players; ++i) {
        Satellite::dropRandom(position);
    }
}

