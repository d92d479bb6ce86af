/*
 * Runs a breakable shell that can hold an enemy. setContent links the enemy and makes it
 * intangible; hits change the shell's spin on the server, which sends the result to the other
 * peers. When the shell dies, the server adds the held enemy to the world at the shell's place,
 * clears the link and drops a coin if the shell has one. A shell destroyed with the link still set
 * takes its enemy with it.
 */
#include "enemies/Eggshell.h"

#include <algorithm>

#include "base/EffectSupport.h"
#include "base/ObjectRegistration.h"
#include "base/RegistrationLabel.h"
#include "base/ReplicatedCall.h"
#include "base/SessionWorld.h"
#include "core/MathConstants.h"
#include "core/Packet.h"
#include "effects/DebrisEmitter.h"
#include "effects/ShowEffect.h"
#include "enemies/EggshellCalls.h"
#include "enemies/EnemyLook.h"
#include "media/Texture.h"
#include "net/NetRole.h"
#include "net/ServerOnlyScope.h"
#include "objects/CollectibleFloatingCoin.h"
#include "objects/EnemyCalls.h"
#include "objects/Navigator.h"

VYR_REGISTER(Eggshell, EnemyDamageStage);
GAME_REGISTER_OWN_CALL(RPCEggshellOnDamageTaken, Eggshell, RPCEnemyOnDamageTaken);
GAME_REGISTER_OWN_CALL(RPCEggshellOnDeath, Eggshell, RPCEnemyOnDeath);

namespace {
constexpr int32_t kEggshellWeakKinds = 130;
constexpr float kEggshellCircleRadius = 40;
constexpr float kEggshellCoinSpeed = 50;
}

Eggshell::Eggshell()
{
    sheet = findSheet(u"eggShell");
    // The sheet decides how many stages the shell has, one for each frame.
    classprop_numDamageStages = static_cast<int32_t>(sheet->skins.size());
    weakMask = kEggshellWeakKinds;
    dropChance[CARRIED_POWERUP] = 0.02f;
    dropCount[CARRIED_POWERUP] = 1;
    updateStageLook();
}

Eggshell::~Eggshell()
{
    ServerOnlyScope scope;
    // Still linked here means the enemy was not released by the shell's death, so the server
    // deletes it along with the shell.
    if (!scope.skip && heldEnemy.get()) {
        heldEnemy.get()->bPendingDelete = true;
    }
}

void Eggshell::construct(float shellScale, int32_t coin) { RPCEggshellConstruct(this, shellScale, coin).invoke(); }

void Eggshell::local_constructEggshell(float shellScale, int32_t coin)
{
    Enemy::local_construct();
    const RegistrationLabel label(u"Eggshell::local_construct");
    // On planet 3 this gives 1100 health.
    maxHealth = 200 * campaignPlace().planet + 500;
    setHealth(maxHealth, -1);
    scale = V3(shellScale, shellScale, shellScale);
    coinKind = coin;
    rotation.z = THEROLE->random.getF(kTwoPi);
    onXformChanged();
    addCollisionCircle(V3(), kEggshellCircleRadius);
}

void Eggshell::netReplicate(Packet& packet)
{
    EnemyDamageStage::netReplicate(packet);
    VyrBase* held = heldEnemy.get();
    packet.doPointer2(held, &Enemy::classRecord);
    packet.doFloat16(spinRate);
    packet.doPackedIntIn(coinKind, 0, kLargestCoin);
    // The link changes just after a successful read; a failed packet leaves the earlier content in
    // place.
    if (!packet.bWriting && !packet.failed()) {
        heldEnemy.set(held);
    }
}

void Eggshell::netPostReplicate()
{
    EnemyDamageStage::netPostReplicate();
    // Worked out from the campaign place, not carried in the packet: planet 3 gives 3300 points.
    points = 100 * campaignPlace().planet + 3000;
}

void Eggshell::setContent(Enemy* enemy) { RPCEggshellSetContent(this, enemy).invoke(); }

void Eggshell::local_setContent(Enemy* enemy)
{
    heldEnemy.set(enemy);
    // Null empties the shell and has no enemy to change.
    if (enemy) {
        enemy->local_setIntangible(true);
    }
}

void Eggshell::syncSpin(float angle, float rate) { RPCEggshellSyncSpin(this, angle, rate).invoke(); }

void Eggshell::local_syncSpin(float angle, float rate)
{
    // The angle is set along with the rate, so that differences built up between the peers since
    // the last hit disappear.
    rotation.z = angle;
    onXformChanged();
    spinRate = rate;
}

void Eggshell::tick(double time, double dt)
{
    // With a navigator the shell's position is a copy of the navigator's, so moving the shell
    // alone would be undone on the next tick.
    if (navigator) {
        navigator->tick(time, dt);
        position = navigator->position;
    }
    // The rate is in radians per second: a rate of 2 over 0.05 seconds adds 0.1.
    rotation.z += spinRate * static_cast<float>(dt);
    onXformChanged();
    Enemy::tick(time, dt);
}

void Eggshell::updateStageLook() { showStageFrame(sheet); }

void Eggshell::onDamageStageChanged()
{
    const int32_t stages = classprop_numDamageStages;
    // Runs from 0 at stage 1 to 1 at the last stage. Two stages are handled apart because the
    // divisor would be 0.
    const float t = stages == 2 ? 0.0f
                                : std::clamp(static_cast<float>(damageStage - 1) / static_cast<float>(stages - 2),
                                             0.0f, 1.0f);
    // The crack gets deeper with the damage: with four stages, stages 1, 2 and 3 give 0.15, -0.05
    // and -0.25.
    const float pitch = 0.15f - 0.4f * t;
    playNamedSoundAt(u"eggShellCrack", position, pitch, pitch);
}

void Eggshell::local_onDamageTaken(GameObject* attacker, const V3& hitPosition, bool killed)
{
    EnemyDamageStage::local_onDamageTaken(attacker, hitPosition, killed);
    {
        ServerOnlyScope scope;
        if (!scope.skip) {
            // The new spin depends on the old one, so it is worked out on the server alone and
            // then sent. A hit without an attacker counts as heading 0.
            spinRate = spinFromHit(spinRate, position, hitPosition, attacker ? attacker->heading : 0.0f);
            syncSpin(rotation.z, spinRate);
        }
    }
    // The killing hit is left out here because local_onDeath has a break sound of its own.
    if (!killed) {
        playGroupSoundAt(u"yolkCracks", hitPosition, 0.0f, 0.1f);
    }
}

void Eggshell::local_onDeath(GameObject* attacker)
{
    Enemy::local_onDeath(attacker);
    const RegistrationLabel label(VYR_SITE);
    {
        // The block ends the server scope before the debris and sound, which are not part of the
        // server's work.
        ServerOnlyScope scope;
        if (!scope.skip) {
            server_releaseHeld();
            server_dropCoin();
        }
    }
    // At graphics detail 0 both the debris and the break sound are left out; the release and the
    // coin do not depend on it.
    if (graphicsDetail() >= 1) {
        const V3 at = position;
        showEffect(&SessionScene::topEffectGroup, [&] {
            return new DebrisEmitter(5, 5, at.x, at.y, at.z, kHalfPi, kPi, 50, 150, 0.5f, 1.0f, true, 2.0, 0.0);
        });
        playNamedSoundAt(u"eggShellBreak", at, -0.2f, 0.2f);
    }
}

void Eggshell::server_releaseHeld()
{
    // The cast relies on the link holding nothing but an Enemy: local_setContent takes one, and
    // netReplicate reads the pointer against Enemy's class record.
    auto* held = static_cast<Enemy*>(heldEnemy.get());
    if (!held) {
        return;
    }
    SessionWorld::current()->addEnemyDeferred(held);
    // The released enemy appears where the shell broke and its own commands, queued while it was held, go on
    // from there: the hold at the shell's pose counts as their first step (a loop mode counts it as one).
    if (held->navigator) {
        held->navigator->startFrom(position, heading);
    }
    // Without this the destructor would find the link still set and mark the released enemy for
    // deletion. The call is replicated, so the other peers drop their link too.
    setContent(nullptr);
}

void Eggshell::server_dropCoin()
{
    // Kind 0 means that the shell carries no coin.
    if (coinKind != 0) {
        CollectibleFloatingCoin::releaseAgainstTravel(coinKind, position, kEggshellCoinSpeed);
    }
}
