/*
 * Runs a turret that aims at a random player, fires a burst of eggs and starts over. The states
 * time the firing: local_onStateChange does the work of the state just entered and queues the next
 * one with a delay, while tick keeps turning the turret towards its target. The settings are
 * replicated together with the shot count, so a peer that receives the gun in mid-burst knows how
 * many shots are left. Only the server asks for an egg; the recoil, the flash and the sprites are
 * updated on clients.
 */
#include "enemies/Chaingun.h"

#include <algorithm>
#include <cmath>

#include "base/EffectSupport.h"
#include "base/GameObjectCalls.h"
#include "base/ObjectRegistration.h"
#include "base/PlayerInfo.h"
#include "base/PlayerShip.h"
#include "base/ReplicatedArguments.h"
#include "base/ReplicatedCall.h"
#include "base/SessionRoot.h"
#include "base/SessionWorld.h"
#include "core/MathConstants.h"
#include "core/Packet.h"
#include "effects/CroppedQuad.h"
#include "effects/ExplosionEmitter.h"
#include "effects/ExplosionPartEmitter.h"
#include "effects/ShowEffect.h"
#include "enemies/ChaingunCalls.h"
#include "enemies/Egg5.h"
#include "enemies/EnemyLook.h"
#include "enemies/ScriptState.h"
#include "media/Quad.h"
#include "media/Texture.h"
#include "net/ClientOnlyScope.h"
#include "net/NetRole.h"
#include "net/ServerOnlyScope.h"
#include "objects/EnemyCalls.h"
#include "objects/Navigator.h"

VYR_REGISTER(Chaingun, Enemy);
GAME_REGISTER_OWN_CALL(RPCChaingunOnDamageTaken, Chaingun, RPCEnemyOnDamageTaken);
GAME_REGISTER_OWN_CALL(RPCChaingunOnDeath, Chaingun, RPCEnemyOnDeath);
GAME_REGISTER_OWN_CALL(RPCChaingunOnStateChange, Chaingun, RPCGameObjectStateChange);

namespace {
constexpr int32_t kChaingunPoints = 13000;
constexpr int32_t kChaingunDamageCap = 3500;
constexpr float kChaingunKeyGlow = 300.0f;
constexpr float kChaingunCircleRadius = 30;
constexpr float kChaingunFlashOffset = 50;
// The muzzle, in the turret's own frame.
constexpr float kChaingunMuzzle = 70;
constexpr float kChaingunEggSpeed = 200;
// Passes of the gun's animation per second; one pass takes a third of a second.
constexpr float kChaingunAnimationRate = 3;
constexpr float kChaingunRecoilSquash = 0.2f;
// The least time to aim and between two shots: with none, a burst would fire all its shots and start the next
// at once, without end.
constexpr double kChaingunShortestWait = 1.0 / 64;

// The wait, at least the shortest one (also for a wait that is no number).
double atLeastShortest(double seconds) { return seconds > kChaingunShortestWait ? seconds : kChaingunShortestWait; }
}  // namespace

Chaingun::Chaingun()
{
    setSkin(findFrame(u"chaingunBase:0"));
    animSheet = findSheet(u"chaingunAnim");
    points = kChaingunPoints;
    damageCap = kChaingunDamageCap;
    keyEligible = true;
    keyGlowSize = kChaingunKeyGlow;
    dropChance[CARRIED_POWERUP] = 0.5f;
    dropCount[CARRIED_POWERUP] = 1;
    dropChance[CARRIED_GIFT] = 0.5f;
    dropCount[CARRIED_GIFT] = 1;
    // The sprites hang off the turret's world matrix, which has the base skin's origin taken off.
    const V3 baseOrigin = pSkin->origin;
    // The bar's frame has an origin of its own, so the bar is placed by the difference of the two
    // origins.
    const auto* barFrame = static_cast<const Quad*>(findFrame(u"chaingunBase:1"));
    healthBar = new CroppedQuad;
    healthBar->setFromQuad(barFrame);
    healthBar->setAnchor(5);
    healthBarSprite.setSkin(healthBar);
    // The cropped quad is created here for this gun alone, so its sprite owns it; the other
    // sprites show skins looked up from sheets.
    healthBarSprite.bOwnsSkin = true;
    healthBarSprite.position = baseOrigin - barFrame->origin;
    gunSprite.position = baseOrigin;
    flashSprite.setSkin(findFrame(u"chaingunBase:2"));
    flashSprite.position = baseOrigin + V3(kChaingunFlashOffset, 0, 0);
    for (Renderable* sprite : {&gunSprite, &healthBarSprite, &flashSprite}) {
        sprite->bSkipVisibility = true;
    }
}

Chaingun::~Chaingun() = default;

void Chaingun::construct(int32_t shots, float initialHeading, double initialDelay, double aimDelay, double shotDelay)
{
    // The call takes the delays first, as local_constructChaingun does, so the arguments change
    // their order here.
    RPCChaingunConstruct(this, initialDelay, aimDelay, shotDelay, shots, initialHeading).invoke();
}

void Chaingun::local_constructChaingun(double initialDelay, double aimDelay, double shotDelay, int32_t shots,
                                       float initialHeading)
{
    Enemy::local_construct();
    acquireTargetDelay = aimDelay;
    interBurstDelay = shotDelay;
    burstCount = shots;
    turretAngle.setValue(initialHeading);
    // Each planet adds 1000: planet 0 gives 10000 and planet 5 gives 15000.
    maxHealth = 1000 * (campaignPlace().planet + 10);
    setHealth(maxHealth, -1);
    addCollisionCircle(V3(), kChaingunCircleRadius);
    // This comes last, once the settings that the states read are in place; from here on the
    // states queue each other.
    local_gotoState(GUN_AIM, initialDelay);
}

void Chaingun::netReplicate(Packet& packet)
{
    Enemy::netReplicate(packet);
    carryScriptState(packet, *this);
    // The pointer travels through a local because target is set through its own method after
    // reading.
    VyrBase* aimedAt = target.get();
    packet.doPointer2(aimedAt, &PlayerInfo::classRecord);
    turretAngle.netReplicate(packet);
    ReplicatedArguments::carryHalfDouble(packet, acquireTargetDelay);
    ReplicatedArguments::carryHalfDouble(packet, interBurstDelay);
    packet.doPackedInt(burstCount);
    packet.doPackedInt(shotCounter);
    // updateSprites divides by this, so a client needs it to show the right share of health.
    packet.doPackedInt(maxHealth);
    // A read that failed leaves the old target in place.
    if (!packet.bWriting && !packet.failed()) {
        target.set(aimedAt);
    }
}

// The turning speed is derived from the aiming time, so it is set only after that time has been
// read. An aiming time of 0.5 seconds gives 2, and a time of 0 gives 0 instead of a division by
// zero.
void Chaingun::netPostReplicate()
{
    Enemy::netPostReplicate();
    // Every swing of the turret takes the aiming time.
    turretAngle.speed = acquireTargetDelay > 0 ? static_cast<float>(1.0 / acquireTargetDelay) : 0.0f;
}

// A burst of 3 runs GUN_AIM, GUN_FIRE, GUN_PAUSE, GUN_FIRE, GUN_PAUSE, GUN_FIRE and then GUN_AIM
// again, with the counter back at 0.
void Chaingun::local_onStateChange()
{
    switch (state) {
    case GUN_AIM: {
        const SessionRoot* root = SessionRoot::current();
        // Without a session root the target is cleared, and aimAtTarget then leaves the turret as
        // it is.
        target.set(root ? root->findRandomPlayerInfo() : nullptr);
        // The swing starts over from where the turret stands; aimAtTarget moves its end to the
        // player in the ticks that follow.
        turretAngle.setTarget(turretAngle.value, 0);
        local_gotoState(GUN_FIRE, atLeastShortest(acquireTargetDelay));
        break;
    }
    case GUN_FIRE:
        fire();
        // fire has already counted this shot, so in a burst of 3 the third shot compares 3 with 3
        // and ends it. A burst count of 0 still fires one shot.
        if (shotCounter < burstCount) {
            local_gotoState(GUN_PAUSE, atLeastShortest(interBurstDelay));
        } else {
            shotCounter = 0;
            // No wait is needed here because GUN_AIM itself holds back the next shot.
            local_gotoState(GUN_AIM, 0);
        }
        break;
    case GUN_PAUSE:
        // The time between shots has already passed, as the delay for entering this state.
        local_gotoState(GUN_FIRE, 0);
        break;
    default:
        break;
    }
}

void Chaingun::fire()
{
    // The count stands outside both scopes, so every peer that enters the state agrees on when the
    // burst ends.
    ++shotCounter;
    {
        ClientOnlyScope scope;
        if (!scope.skip) {
            for (InterpolatedValue* kick : {&flash, &recoil}) {
                // The value jumps to 1 and then eases to 0 as updateSprites ticks it.
                kick->setValue(1);
                kick->setTarget(0, 0);
            }
        }
    }
    ServerOnlyScope scope;
    // Several peers may enter the firing state, but only the server asks for the shot, so each one
    // yields a single replicated call.
    if (!scope.skip) {
        attackAtHeading(local2world(V3(kChaingunMuzzle, 0, 0)), turretAngle.value);
    }
}

void Chaingun::attackAtHeading(const V3& at, float angle) { RPCChaingunAttackAtHeading(this, at, angle).invoke(); }

void Chaingun::local_attackAtHeading(const V3& at, float angle)
{
    addRegistered(SessionWorld::currentGroup(&SessionScene::enemyBulletGroup), new Egg5,
                  [&](Egg5& egg) { egg.launch(at, angle, kChaingunEggSpeed, 1.0f, false); });
    playNamedSoundAt(u"tubePop", at, 0.25f, 0.5f);
}

void Chaingun::aimAtTarget()
{
    const auto* player = static_cast<const PlayerInfo*>(target.get());
    const PlayerShip* ship = player ? player->getShip() : nullptr;
    // A player without a ship leaves the turret on its last aim.
    if (ship && navigator) {
        // tick copies the navigator's place into position only after aiming, so position would
        // still hold the last tick's place.
        const V3& from = navigator->position;
        // A ship 100 further along both x and y gives pi/4, about 0.785 radians. The end of the
        // swing is moved on each tick, so the turret follows a moving ship.
        turretAngle.retarget(std::atan2(ship->position.y - from.y, ship->position.x - from.x));
    }
}

// The order matters: the path moves first, the aim is taken from the new place, and the matrix is
// refreshed before the sprites take it as their parent. Without a navigator the gun keeps its
// place and gets no new aim.
void Chaingun::tick(double time, double dt)
{
    if (navigator) {
        navigator->tick(time, dt);
    }
    aimAtTarget();
    turretAngle.tick(time, dt);
    if (navigator) {
        position = navigator->position;
    }
    rotation = V3(0, 0, turretAngle.value);
    onXformChanged();
    {
        ClientOnlyScope scope;
        if (!scope.skip) {
            updateSprites(time, dt);
        }
    }
    Enemy::tick(time, dt);
}

void Chaingun::updateSprites(double time, double dt)
{
    const float bar = maxHealth > 0 ? static_cast<float>(health) / static_cast<float>(maxHealth) : 0.0f;
    // The crop grows with the damage: a bar 80 wide at a quarter of full health gets 80 * 0.75 =
    // 60, and at full health 0. It is measured on the uncropped reference, so crops do not add up
    // from tick to tick.
    healthBar->cropX(0, healthBar->reference->width * (1.0f - std::clamp(bar, 0.0f, 1.0f)));
    healthBarSprite.setParentMatrix(xform);
    animPhase = wrapPhase(animPhase + kChaingunAnimationRate * static_cast<float>(dt));
    if (Skin* frame = sheetFrameAt(animSheet, animPhase)) {
        gunSprite.setSkin(frame);
    }
    const float r = recoil.value;
    // The sine makes two full waves while r falls from 1 to 0, and the factor r lets them die
    // away. At r = 0.625 the sine is 1, so the gun is stretched to 1.125 in y and shrunk to about
    // 0.889 in x; the reciprocal keeps its area the same.
    const float squash = 1.0f + kChaingunRecoilSquash * r * std::sin(2.0f * kTwoPi * r);
    gunSprite.scale = V3(1.0f / squash, squash, 1.0f);
    gunSprite.setParentMatrix(xform);
    recoil.tick(time, dt);
    // One value drives both opacity and size: 0.5 gives an alpha of 127 and half the size. It is
    // ticked after use, so the full value of 1 is shown before it starts to fall.
    if (flash.value > 0) {
        const float v = flash.value;
        flashSprite.color = withAlpha(flashSprite.color, static_cast<int32_t>(255.0f * std::clamp(v, 0.0f, 1.0f)));
        flashSprite.scale = V3(v, v, 1.0f);
        flashSprite.setParentMatrix(xform);
        flash.tick(time, dt);
    }
}

void Chaingun::render()
{
    Enemy::render();
    healthBarSprite.render();
    gunSprite.render();
    // This is the same test as in updateSprites, so a flash that has run out is not drawn with an
    // old matrix.
    if (flash.value > 0) {
        flashSprite.render();
    }
}

// Enemy's version is not called, so a hit does nothing here but play a sound.
void Chaingun::local_onDamageTaken(GameObject*, const V3& hitPosition, bool)
{
    playGroupSoundAt(u"impactIrons", hitPosition, -0.4f, 0.0f);
}

void Chaingun::local_onDeath(GameObject* attacker)
{
    Enemy::local_onDeath(attacker);
    const V3 at = position;
    showEffect(&SessionScene::topEffectGroup, [&] {
        return new ExplosionEmitter(findSheet(u"debrisPanel"), 3, at.x, at.y, at.z, kHalfPi, 3 * kHalfPi, 100, 300,
                                    0.35f, 0.75f, 0, 0, 0xFFFFFF00, 0xFFFFFF00, 0x800000FF, 0x000000FF, 1.5, 0.25);
    });
    // The lowest graphics detail goes without the sparks but keeps the debris, the sound and the
    // shake.
    if (graphicsDetail() >= 1) {
        showEffect(&SessionScene::topEffectGroup, [&] {
            return new ExplosionPartEmitter(findFrame(u"sparkB:1"), 10, at.x, at.y, at.z, 0, kTwoPi, 50, 300, 0.5f,
                                            1.0f, 4.0);
        });
    }
    playNamedSoundAt(u"explosionMedium", at, 0, 0);
    shakeBackground(0.05f, 1.0f);
}
