/*
 * Carries a cube through three stages: a replicated construct call places it on a layer, a spiral
 * computed from the time in the state brings it to its anchor, and the attached state pins it
 * there and turns its collision on. The server decides when the spiral ends. The anchor is an
 * input from the boss, so tick derives the position from it anew instead of moving the cube step
 * by step. Death is passed on to the boss once.
 */
#include "enemies/BossIceCube.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "base/CollisionCircle.h"
#include "base/EffectSupport.h"
#include "base/GameObjectCalls.h"
#include "base/ReplicatedArguments.h"
#include "base/ReplicatedCall.h"
#include "core/MathConstants.h"
#include "core/Packet.h"
#include "effects/ShowEffect.h"
#include "effects/SparkBurstEffect.h"
#include "enemies/BossIce.h"
#include "enemies/BossIceCubeCalls.h"
#include "enemies/EnemyLook.h"
#include "enemies/ScriptState.h"
#include "net/NetRandom.h"
#include "net/NetRole.h"
#include "net/ServerOnlyScope.h"
#include "objects/EnemyCalls.h"

VYR_REGISTER(BossIceCube, Enemy);
GAME_REGISTER_OWN_CALL(RPCBossIceCubeOnDeath, BossIceCube, RPCEnemyOnDeath);
GAME_REGISTER_OWN_CALL(RPCBossIceCubeOnStateChange, BossIceCube, RPCGameObjectStateChange);

namespace {

constexpr int32_t kCubePoints = 1000;
constexpr int32_t kCubeDamageCap = 100;
constexpr int32_t kCubeWeakKinds = 2;
constexpr int32_t kCubeResistantKinds = 64;
constexpr float kCubePowerupChance = 1.0f / 80.0f;
constexpr float kCubeRadius = 15;
// The fly-in starts 500 units out and fades in over its first quarter.
constexpr float kCubeFlyInReach = 500;
constexpr float kCubeFadeInPart = 0.25f;
constexpr uint32_t kCubeSparkColour = 0xFF0080FF;

}  // namespace

BossIceCube::BossIceCube()
{
    points = kCubePoints;
    damageCap = kCubeDamageCap;
    weakMask = kCubeWeakKinds;
    resistantMask = kCubeResistantKinds;
    dropChance[CARRIED_POWERUP] = kCubePowerupChance;
    dropCount[CARRIED_POWERUP] = 1;
    spriteSheet = findSheet(u"bossIceCube");
    setSkin(sheetFrameAt(spriteSheet, 0));
    // Looks of each peer's own: where the spin starts, how fast and which way it turns, and the first tilt.
    spinPhase = randomFraction();
    // Gives 0.39 to 0.79 sheet cycles a second in either direction, so one full run takes roughly
    // 1.3 to 2.5 s.
    spinRate = randomSign() * (kPi / 8) * (1 + randomFraction());
    rotation.z = randomFraction() * kTwoPi;
}

BossIceCube::~BossIceCube() = default;

void BossIceCube::construct(int32_t newLayerIndex, float x, float y, float size)
{
    RPCBossIceCubeConstruct(this, newLayerIndex, x, y, size).invoke();
}

// The base construction comes first and the state change last, so the fly-in starts with place,
// phases, health and circle already set.
void BossIceCube::local_constructCube(int32_t newLayerIndex, float x, float y, float size)
{
    Enemy::local_construct();
    layerIndex = newLayerIndex;
    layerX = x;
    layerY = y;
    scale = V3(size, size, 1);
    // These phases shape the path, so unlike the looks drawn in the constructor they come from the
    // role's generator and are also carried by netReplicate.
    orbitPhaseA = THEROLE->random.getF(1.0f);
    orbitPhaseB = THEROLE->random.getF(1.0f);
    setHealth(kHealth, -1);
    addCollisionCircle(V3(), kCubeRadius)->setEnabled(false);
    local_gotoState(STATE_FLY_IN, 0);
}

void BossIceCube::local_onStateChange()
{
    if (state != STATE_ATTACHED) {
        return;
    }
    // An empty circle list gives null here and leaves nothing to enable.
    if (auto* circle = static_cast<CollisionCircle*>(collisionCircles.firstChild)) {
        circle->setEnabled(true);
    }
}

void BossIceCube::tick(double time, double dt)
{
    if (state == STATE_FLY_IN) {
        flyIn();
    } else {
        // In a state other than the two of the enum the cube sits at the origin.
        position = state == STATE_ATTACHED ? anchor : V3();
    }
    whereShown([&] { spin(dt); });
    onXformChanged();
    Enemy::tick(time, dt);
}

void BossIceCube::flyIn()
{
    const float f = std::clamp(float(timeInState / kFlyInSeconds), 0.0f, 1.0f);
    // The square makes the cube slow down as it arrives: after 4 s f is 0.5 and 125 of the 500
    // units remain.
    const float d = kCubeFlyInReach * (1 - f) * (1 - f);
    // b grows by 2 over the flight, so x swings through 2 * 3 = 6 turns and y through 2 * 2 = 4;
    // the phases vary the path from cube to cube.
    const float b = 2 * f + float(orbitPhaseB);
    position = anchor + V3(d * std::cos((b + orbitPhaseA) * 3 * kTwoPi), d * std::sin(b * 2 * kTwoPi), 0);
    color = withAlpha(color, int32_t(255 * std::clamp(f / kCubeFadeInPart, 0.0f, 1.0f)));
    ServerOnlyScope scope;
    // At f = 1 the distance is 0, so a peer still waiting for the new state already shows the cube
    // on its anchor and the change causes no jump.
    if (!scope.skip && f >= 1) {
        local_gotoState(STATE_ATTACHED, 0);
    }
}

void BossIceCube::spin(double dt)
{
    spinPhase = wrapPhase(spinPhase + float(dt) * spinRate);
    setSkin(sheetFrameAt(spriteSheet, spinPhase));
}

void BossIceCube::netReplicate(Packet& packet)
{
    Enemy::netReplicate(packet);
    carryScriptState(packet, *this);
    packet.doPackedIntIn(layerIndex, 0, BossIce::kLayers - 1);
    ReplicatedArguments::carryHalf(packet, layerX);
    ReplicatedArguments::carryHalf(packet, layerY);
    ReplicatedArguments::carryPlanar(packet, anchor);
    ReplicatedArguments::carryHalf(packet, orbitPhaseA);
    ReplicatedArguments::carryHalfDouble(packet, orbitPhaseB);
}

void BossIceCube::local_onDeath(GameObject* attacker)
{
    Enemy::local_onDeath(attacker);
    // A second death call for the same cube tells of no new fall.
    const bool fell = !std::exchange(fallen, true);
    // The boss is expected two levels up. A missing parent or a grandparent of another type gives
    // null, and the fall is then not reported.
    const auto* boss = dynamic_cast<const BossIce*>(static_cast<VyrBase*>(parent ? parent->parent : nullptr));
    if (fell && boss) {
        boss->onCubeFallen();
    }
    const float s = scale.x;
    const V3 at = position;
    showEffect(&SessionScene::topEffectGroup, [&] {
        return new SparkBurstEffect(4, at.x, at.y, at.z, 50 * s, 100 * s, 0, kTwoPi, kCubeSparkColour, 0.5f * s, 2.0);
    });
    playNamedSoundAt(u"impactRockSmall", at, -0.5f, 0.5f);
}
