/*
 * Assembles a boss from six separate renderables and keeps them moving as one. When the boss's
 * transform changes, the parts receive it as their parent matrix, and render draws them back to
 * front. A breathing phase moves the arms and limbs: tick advances it, the curve value it gets
 * back bends the arms and turns the limbs, and the marks the phase passes set off the breathing
 * sounds. Death clears the enemy bullets before the blast effects are shown.
 */
#include "enemies/BossHenperor.h"

#include <algorithm>
#include <cmath>

#include "base/EffectSupport.h"
#include "base/ReplicatedArguments.h"
#include "base/ReplicatedCall.h"
#include "base/SessionWorld.h"
#include "core/MathConstants.h"
#include "core/Packet.h"
#include "effects/BurstEffect.h"
#include "effects/ExplosionEmitter.h"
#include "effects/FlareEffect.h"
#include "effects/ShowEffect.h"
#include "effects/SpriteQuad.h"
#include "enemies/EnemyLook.h"
#include "media/Quad.h"
#include "media/Texture.h"
#include "net/ClientOnlyScope.h"
#include "net/NetRandom.h"
#include "net/NetRole.h"
#include "objects/EnemyCalls.h"
#include "objects/Navigator.h"

VYR_REGISTER(BossHenperor, Enemy);
GAME_REGISTER_OWN_CALL(RPCBossHenperorOnDamageTaken, BossHenperor, RPCEnemyOnDamageTaken);
GAME_REGISTER_OWN_CALL(RPCBossHenperorOnDeath, BossHenperor, RPCEnemyOnDeath);
GAME_REGISTER_OWN_CALL(RPCBossHenperorConstruct, BossHenperor, RPCEnemyConstruct);

namespace {

constexpr int32_t kHenperorPoints = 140000;
constexpr int32_t kHenperorWeakKinds = 2;
constexpr int32_t kHenperorResistantKinds = 128;
// Carried food: the kinds of the drop table and how many of each.
constexpr int32_t kHenperorFood[][2] = {{8, 1}, {9, 1}, {10, 1}, {15, 5}, {16, 10}};
constexpr uint32_t kHenperorApronColour = 0xFF200000;
// Where the parts sit on the body, in its own frame.
constexpr float kHenperorShoulderX = 40;
constexpr float kHenperorShoulderY = 10;
constexpr float kHenperorHipX = 28;
constexpr float kHenperorHipY = -56;
// One breath every 2 s bobbing the body by 16 units; the arms swing from -π/4 to 5π/16.
constexpr float kHenperorBreathRate = 0.5f;
constexpr float kHenperorBob = 16;
constexpr float kHenperorArmSwing = 1.7671459f;
constexpr float kHenperorApronRate = 4;
constexpr uint32_t kHenperorRed = 0xFFFF0000;
constexpr uint32_t kHenperorDarkRed = 0x80800000;

struct HenperorCircle {
    float x, y, radius;
};
// The lowest circle spans y from -92 to 28 and the top one from 25 to 115, so they just overlap;
// the side ones reach out to x = ±99.
constexpr HenperorCircle kHenperorCircles[] = {{0, -32, 60}, {64, 0, 35}, {-64, 0, 35}, {0, 70, 45}};

}  // namespace

BossHenperor::BossHenperor()
{
    points = kHenperorPoints;
    weakMask = kHenperorWeakKinds;
    resistantMask = kHenperorResistantKinds;
    dropChance[CARRIED_POWERUP] = 1.0f;
    dropCount[CARRIED_POWERUP] = 1;
    // The kind is the index into both drop arrays, so {16, 10} means ten certain drops of kind 16.
    // The rows add up to 18 pieces on top of the carried power-up.
    for (const auto& [kind, count] : kHenperorFood) {
        dropChance[size_t(kind)] = 1.0f;
        dropCount[size_t(kind)] = count;
    }
    bodySheet = findSheet(u"henperorBody");
    apronSheet = findSheet(u"ironchefApron");
    bodyPart.setSkin(bodySheet->skins.front());
    for (size_t i = 0; i < armParts.size(); ++i) {
        armStrips[i] = giveBendableLimb(armParts[i], u"henperorLimbs:2");
        const float side = i == 0 ? 1.0f : -1.0f;
        armParts[i].setPosition(V3(side * kHenperorShoulderX, kHenperorShoulderY, 0));
        // A scale of -1 mirrors the second arm, so one picture and one bend value serve both
        // sides.
        armParts[i].setScale(V3(side, 1, 1));
        limbParts[i].setSkin(findFrame(i == 0 ? u"henperorLimbs:0" : u"henperorLimbs:1"));
        limbParts[i].setPosition(V3(side * kHenperorHipX, kHenperorHipY, 0));
    }
    apronPart.setSkin(sheetFrameAt(apronSheet, 0));
    apronPart.setPosition(V3(0, 50, 0));
    apronPart.setScale(V3(0.9f, 1.15f, 1));
    apronPart.color = kHenperorApronColour;
}

BossHenperor::~BossHenperor() = default;

void BossHenperor::local_construct()
{
    Enemy::local_construct();
    setHealth(maxHealth, -1);
    navigator->setOrientation(Navigator::ORIENT_TILT_QUARTER);
    breathPhase = THEROLE->random.getF(1.0f);
    for (const HenperorCircle& c : kHenperorCircles) {
        addCollisionCircle(V3(c.x, c.y, 0), c.radius);
    }
}

void BossHenperor::netReplicate(Packet& packet)
{
    Enemy::netReplicate(packet);
    ReplicatedArguments::carryHalf(packet, breathPhase);
}

// A part added to the class has to be listed here as well as in render, or it would be drawn
// without the boss's transform.
void BossHenperor::onXformChanged()
{
    GameObject::onXformChanged();
    for (Renderable* part : {&apronPart, &bodyPart, &armParts[0], &armParts[1], &limbParts[0], &limbParts[1]}) {
        part->setParentMatrix(xform);
    }
}

void BossHenperor::tick(double time, double dt)
{
    // Saved before breatheOnNavigator moves the phase on, so animateParts can tell which sound
    // marks lie between the old and the new value. The phase advances outside whereShown and so
    // keeps running where nothing is drawn.
    const float oldPhase = breathPhase;
    const float c = breatheOnNavigator(*this, breathPhase, kHenperorBreathRate, kHenperorBob, bodyScale, time, dt);
    whereShown([&] { animateParts(oldPhase, c, dt); });
    Enemy::tick(time, dt);
}

void BossHenperor::animateParts(float oldPhase, float c, double dt)
{
    // c runs from -1 to 1: at -1 the bend is -π/4, at 0 it is 9π/32 - π/4 = π/32, and at 1 it is
    // 9π/16 - π/4 = 5π/16.
    const float bend = (0.5f * c + 0.5f) * kHenperorArmSwing - kPi / 4;
    for (size_t i = 0; i < armStrips.size(); ++i) {
        armStrips[i]->setBend(bend);
        // The limbs are not mirrored by scale, so the sign makes them turn opposite ways, by an
        // eighth of the bend: 5π/128, about 7 degrees, at most. Writing the rotation directly is
        // why onXformChanged has to follow.
        limbParts[i].rotation.z = bend * (i == 0 ? 0.125f : -0.125f);
        limbParts[i].onXformChanged();
    }
    // True in the tick that crosses the mark: at 60 ticks a second the phase grows by about
    // 0.0083, and a step from 0.095 to 0.1033 plays the first sound. The two marks lie half a
    // cycle, or one second, apart.
    const auto passed = [&](float mark) { return oldPhase <= mark && breathPhase > mark; };
    if (passed(0.1f)) {
        playNamedSoundAt(u"henperorBreathe2", position, 0, 0);
    }
    if (passed(0.6f)) {
        playNamedSoundAt(u"henperorBreathe1", position, 0, 0);
    }
    apronPhase = wrapPhase(apronPhase + kHenperorApronRate * float(dt));
    apronPart.setSkin(sheetFrameAt(apronSheet, apronPhase));
}

void BossHenperor::render()
{
    if (bHidden) {
        return;
    }
    // The apron is worn over the body, on its belly below the face.
    for (Renderable* part : {&armParts[0], &armParts[1], &limbParts[0], &limbParts[1], &bodyPart, &apronPart}) {
        part->render();
    }
    Enemy::render();
}

void BossHenperor::local_onDamageTaken(GameObject*, const V3& hitPosition, bool killed)
{
    // A killing hit stays silent here because local_onDeath plays its own sounds.
    if (!killed) {
        playGroupSoundAt(u"yolkCracks", hitPosition, -0.25f, -0.25f);
    }
}

void BossHenperor::local_onDeath(GameObject* attacker)
{
    Enemy::local_onDeath(attacker);
    logBossBeaten();
    SessionWorld* world = SessionWorld::current();
    world->enemyBulletGroup->local_deleteChildren();
    const float s = bodyScale;
    const V3 at = position;
    // The lowest detail drops the emitter alone; the ring, the flare and the sounds remain.
    if (graphicsDetail() >= 1) {
        showEffect(&SessionScene::topEffectGroup, [&] {
            return new ExplosionEmitter(nullptr, 5, at.x, at.y, at.z, kHalfPi, kTwoPi, 200 * s, 600 * s, 0.4f * s,
                                        0.8f * s, kHenperorDarkRed, kHenperorDarkRed, kHenperorRed, kHenperorRed,
                                        0x80000000, 0x80000000, 0.5, 0.25);
        });
    }
    showEffect(&SessionScene::particleGroup, [&] {
        auto* ring = new BurstEffect(static_cast<const Quad*>(findFrame(u"ringC:0")), 3, at.x, at.y, at.z,
                                     kHenperorRed, 500 * s, 0.75, 0.5);
        ring->rotation.z = kTwoPi * randomFraction();
        return ring;
    });
    showEffect(&SessionScene::topEffectGroup,
               [&] { return new FlareEffect(findFrame(u"flareBig:0"), at.x, at.y, at.z, kHenperorRed, 8 * s, 4.0); });
    playNamedSoundAt(u"explosionFeathers", at, 0, 0);
    playNamedSoundAt(u"henperorBreathe1", at, -0.5f, -0.5f);
    world->setBackgroundTransition(0.05f, 2.0f);
}
