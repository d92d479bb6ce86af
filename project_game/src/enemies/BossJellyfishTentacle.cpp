/*
 * Bends a sprite's mesh along a curve whose end point, end angle and tangent length ease towards
 * targets. construct, reachTo and attackTentacle do no work themselves: they invoke calls whose
 * bound local_ methods change the state. tick advances the navigator, the three eased values and
 * the sway phase before bend reads them, then takes over the navigator's position and refreshes
 * the transform. The sway phase drives both the root's angle and the end point, so the two move in
 * step.
 */
#include "enemies/BossJellyfishTentacle.h"

#include <cmath>

#include "base/EffectSupport.h"
#include "base/ObjectRegistration.h"
#include "base/ReplicatedArguments.h"
#include "base/SessionWorld.h"
#include "core/MathConstants.h"
#include "effects/FlareEffect.h"
#include "effects/MeshSkin.h"
#include "effects/ShowEffect.h"
#include "enemies/BossJellyfishTentacleCalls.h"
#include "enemies/BulletBolt5.h"
#include "enemies/EnemyLook.h"
#include "media/Quad.h"
#include "net/NetRandom.h"
#include "net/NetRole.h"
#include "objects/Navigator.h"

VYR_REGISTER(BossJellyfishTentacle, Enemy);

namespace {

constexpr int32_t kTentacleColumns = 16;
constexpr int32_t kTentacleRows = 3;
constexpr float kTentacleSwayRate = 2;
constexpr float kTentacleSwayAngle = 0.5f;
constexpr float kTentacleSwayReach = 20;
constexpr float kTentacleBoltSpeed = 256;
constexpr uint32_t kTentacleBoltColour = 0xFFFF0000;
constexpr float kTentacleFlashScale = 3;
constexpr double kTentacleFlashRate = 2;

}  // namespace

BossJellyfishTentacle::BossJellyfishTentacle()
    : sprite(findFrame(u"bossJellyfishTentacle:0")),
      reach(InterpolationCurve::SineInOut, 1.0f),
      endAngle(InterpolationCurve::SineInOut, 1.0f, false),
      endLength(InterpolationCurve::SineInOut, 1.0f, false)
{
    const float w = spriteWidth();
    // Start, value and target agree, so the end rests one sprite width to the left of the root
    // until the first reach.
    reach.value = reach.start = reach.target = V3(-w, 0, 0);
    endAngle.setValue(kPi);
    // Equals the root tangent's length in bend, so the resting curve has tangents of equal length
    // at both ends.
    endLength.setValue(w / 3);
    mesh = new MeshSkin();
    mesh->init(kTentacleColumns, kTentacleRows);
    // The cast is unchecked: the frame found in the initialiser list has to be a Quad.
    mesh->setFromQuad(static_cast<const Quad*>(sprite), false, false, false);
    mesh->resetGrid(-1, -1);
    mesh->updateVertexBuffer();
    setSkin(mesh);
    bOwnsSkin = true;
}

float BossJellyfishTentacle::spriteWidth() const { return sprite->width; }

void BossJellyfishTentacle::construct(const V3& at, float rootAngle)
{
    RPCBossJellyfishTentacleConstruct(this, at, rootAngle).invoke();
}

void BossJellyfishTentacle::local_constructTentacle(const V3& at, float rootAngle)
{
    // Comes first because the base sets up the navigator that the jump below uses.
    Enemy::local_construct();
    baseAngle = rootAngle;
    // A random start keeps tentacles made together from swaying in unison.
    swayPhase = THEROLE->random.getF(kTwoPi);
    navigator->jumpTo(at, 0, nullptr);
}

void BossJellyfishTentacle::reachTo(const V3& end, float newEndAngle, float newEndLength, float rate)
{
    RPCBossJellyfishTentacleReachTo(this, end, newEndAngle, newEndLength, rate).invoke();
}

void BossJellyfishTentacle::local_reachTo(const V3& end, float newEndAngle, float newEndLength, float rate)
{
    // One rate for all three makes them arrive together; a rate of 2 takes half a second.
    reach.speed = endAngle.speed = endLength.speed = rate;
    // Starting from the present value lets a new reach interrupt an unfinished one without a jump.
    reach.start = reach.value;
    reach.target = end;
    reach.progress = 0;
    endAngle.setTarget(newEndAngle, 0);
    endLength.setTarget(newEndLength, 0);
}

void BossJellyfishTentacle::attackTentacle(const V3& from, float heading, int32_t spread)
{
    RPCBossJellyfishTentacleAttack(this, from, heading, spread).invoke();
}

void BossJellyfishTentacle::local_attackTentacle(const V3& from, float heading, int32_t spread)
{
    // The draw covers 0 to pi / 4, and taking off pi / 8 centres it: a draw of 0 turns the bolt by
    // -pi / 8. With a spread of 0 the heading is used as it is.
    const float direction = spread == 1 ? heading + THEROLE->random.getF(kPi / 4) - kPi / 8 : heading;
    addRegistered(SessionWorld::currentGroup(&SessionScene::enemyBulletGroup), new BulletBolt5, [&](BulletBolt5& bolt) {
        bolt.launch(from, direction, kTentacleBoltSpeed, 1.0f, kTentacleBoltColour);
    });
    showEffect(&SessionScene::topEffectGroup, [&] {
        return new FlareEffect(findFrame(u"flareSmall:0"), from.x, from.y, from.z, kTentacleBoltColour,
                               kTentacleFlashScale, kTentacleFlashRate);
    });
    playNamedSoundAt(u"zap5", from, 1.5f, 1.5f);
}

V3 BossJellyfishTentacle::getTipPosition() { return local2world(V3(spriteWidth() / 2, 0, 0)); }

void BossJellyfishTentacle::tick(double time, double dt)
{
    if (navigator) {
        navigator->tick(time, dt);
    }
    reach.tick(time, dt);
    endAngle.tick(time, dt);
    endLength.tick(time, dt);
    // 2 radians a second make one sway last about 3.14 s. Wrapping at a full turn causes no jump,
    // as bend uses the phase only as an angle.
    swayPhase = std::fmod(swayPhase + kTentacleSwayRate * float(dt), kTwoPi);
    bend();
    if (navigator) {
        position = navigator->position;
    }
    // Position was assigned directly, so the transform is refreshed here, before the base tick
    // runs.
    onXformChanged();
    Enemy::tick(time, dt);
}

void BossJellyfishTentacle::bend()
{
    // The root swings 0.5 radians either way while the end circles its eased point at a radius of
    // 20. At phase 0 the root is at baseAngle + 0.5 and the end is shifted by (20, 0); at phase pi
    // they are at baseAngle - 0.5 and (-20, 0).
    const float theta = baseAngle + kTentacleSwayAngle * std::cos(swayPhase);
    const V3 end = reach.value + V3::fromAngle(swayPhase) * kTentacleSwayReach;
    mesh->bendAlongCurve(V3::fromAngle(theta) * (spriteWidth() / 3), end,
                         V3::fromAngle(endAngle.value) * endLength.value);
    mesh->updateVertexBuffer();
}

void BossJellyfishTentacle::netReplicate(Packet& packet)
{
    // The order of these lines is the packet's layout, so a change here has to be made on both
    // ends.
    Enemy::netReplicate(packet);
    reach.netReplicate(packet);
    endAngle.netReplicate(packet);
    endLength.netReplicate(packet);
    ReplicatedArguments::carryHalf(packet, baseAngle);
    ReplicatedArguments::carryHalf(packet, swayPhase);
}
