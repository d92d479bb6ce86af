/*
 * Flies a saucer made of two pictures: the enemy's own skin is the pilot, and a separate sprite
 * drawn after it is the saucer. A tick takes place and angle from the navigator, adds a wobble,
 * and then on clients copies both to the saucer's sprite, which must therefore come last. The
 * damage stage picks the pilot's skin, the strength of the wobble and the engine sound. On death
 * the server leaves a wreck, and a helper sends a pilot off on a flight of its own.
 */
#include "enemies/UfoSaucer.h"

#include <cmath>
#include <string>

#include "base/EffectSupport.h"
#include "base/ObjectRegistration.h"
#include "base/ReplicatedCall.h"
#include "base/SessionWorld.h"
#include "core/MathConstants.h"
#include "core/ResourceManager.h"
#include "effects/DebrisEmitter.h"
#include "effects/ShowEffect.h"
#include "enemies/EnemyLook.h"
#include "enemies/UfoSaucerWreck.h"
#include "media/Sound.h"
#include "media/Texture.h"
#include "net/ClientOnlyScope.h"
#include "net/NetRole.h"
#include "net/ServerOnlyScope.h"
#include "objects/EnemyCalls.h"
#include "objects/NavGotoBezierRandom.h"
#include "objects/Navigator.h"

VYR_REGISTER(UfoSaucer, EnemyDamageStage);
GAME_REGISTER_OWN_CALL(RPCUfoSaucerOnDamageTaken, UfoSaucer, RPCEnemyOnDamageTaken);
GAME_REGISTER_OWN_CALL(RPCUfoSaucerOnDeath, UfoSaucer, RPCEnemyOnDeath);
GAME_REGISTER_OWN_CALL(RPCUfoSaucerConstruct, UfoSaucer, RPCEnemyConstruct);

namespace {
constexpr int32_t kSaucerStages = 2;
constexpr float kSaucerKeyGlow = 250.0f;
constexpr float kSaucerCircleRadius = 25;
constexpr float kSaucerWobbleRate = 32;
constexpr float kSaucerWobble = 0.02f;
constexpr float kSaucerDamagedWobble = 0.08f;
constexpr float kSaucerFrameRate = 8;
constexpr float kSaucerDome = 30;
constexpr float kSaucerWreckHop = 100;
constexpr float kSaucerPilotDrop = 10;
constexpr double kSaucerEngineFade = 0.25;
constexpr double kSaucerEngineFadeIn = 1.0;
}  // namespace

UfoSaucer::UfoSaucer()
{
    classprop_numDamageStages = kSaucerStages;
    keyEligible = true;
    keyGlowSize = kSaucerKeyGlow;
    saucerSheet = findSheet(u"ufoSaucer");
    // A random phase keeps saucers made together from turning in step.
    framePhase = randomFraction();
    saucerSprite.bSkipVisibility = true;
}

// The engine sound fades out over a quarter of a second instead of stopping dead with the saucer.
UfoSaucer::~UfoSaucer() { engineSound.stop(kSaucerEngineFade); }

// Each stage takes the next frame: a first of 2 gives ufoPilot:2 for stage 0 and ufoPilot:3 for
// stage 1. The number is written as a single character, so first plus stage must stay within 0 to
// 9.
void UfoSaucer::setPilotSkins(int32_t first)
{
    for (size_t stage = 0; stage < stageSkins.size(); ++stage) {
        stageSkins[stage] = findFrame(u"ufoPilot:" + std::u16string(1, char16_t(u'0' + first + int32_t(stage))));
    }
    updateStageLook();
}

void UfoSaucer::local_construct()
{
    Enemy::local_construct();
    addCollisionCircle(V3(), kSaucerCircleRadius);
}

void UfoSaucer::setStageHealth(int32_t newMaxHealth)
{
    maxHealth = newMaxHealth;
    setHealth(maxHealth, -1);
}

void UfoSaucer::tick(double time, double dt)
{
    if (navigator) {
        navigator->tick(time, dt);
        float angle = navigator->angle;
        if (navigator->orientation == Navigator::ORIENT_HEADING ||
            navigator->orientation == Navigator::ORIENT_BACKWARDS) {
            // A heading of a quarter turn, straight along +y, becomes a rotation of 0, so the hull
            // stands upright when it flies that way. Other orientations use the navigator's angle
            // as it is.
            angle -= kHalfPi;
        }
        const float wobble = damageStage == 0 ? kSaucerWobble : kSaucerDamagedWobble;
        position = navigator->position;
        // The wobble swings about five times a second, by some 1.1 degrees at first and 4.6
        // degrees once damaged.
        rotation = V3(0, 0, angle + std::cos(kSaucerWobbleRate * static_cast<float>(time)) * wobble);
    }
    onXformChanged();
    {
        ClientOnlyScope scope;
        if (!scope.skip) {
            animate(dt);
        }
    }
    Enemy::tick(time, dt);
}

void UfoSaucer::animate(double dt)
{
    framePhase = wrapPhase(framePhase + kSaucerFrameRate * static_cast<float>(dt));
    if (Skin* frame = sheetFrameAt(saucerSheet, framePhase)) {
        saucerSprite.setSkin(frame);
    }
    saucerSprite.position = position;
    saucerSprite.rotation = rotation;
    saucerSprite.onXformChanged();
    // An intangible saucer is still drawn and animated, but its engine is neither started nor
    // panned.
    if (intangible) {
        return;
    }
    if (engineSound.channel) {
        engineSound.updatePan(position.x, position.y, position.z);
    } else {
        // The engine starts from the tick as soon as there is no channel, so construction need not
        // start it; after that only the panning follows the saucer.
        startEngine(u"engineUfo");
    }
}

// Both engine sounds go through the one engineSound, so the destructor's fade covers whichever is
// playing.
void UfoSaucer::startEngine(const char16_t* sound)
{
    engineSound.play(FIND_RESOURCE(Sound, sound), position.x, position.y, position.z, 0.5f + 0.5f * randomFraction(),
                     1.0f, kSaucerEngineFadeIn);
}

void UfoSaucer::render()
{
    Enemy::render();
    // Drawn after the pilot, so the saucer's picture lies over it.
    saucerSprite.render();
}

void UfoSaucer::updateStageLook()
{
    // Stages past the first share the second entry. A null entry keeps the present skin, and an
    // unchanged one is not set again.
    Skin* skin = stageSkins[static_cast<size_t>(damageStage == 0 ? 0 : 1)];
    if (skin && skin != pSkin) {
        setSkin(skin);
        onXformChanged();
    }
}

void UfoSaucer::onDamageStageChanged()
{
    whereShown([&] {
        // The point lies 30 units up in the saucer's own frame, so the debris leaves the dome even
        // when the hull is tilted.
        const V3 dome = local2world(V3(0, kSaucerDome, 0));
        showEffect(&SessionScene::topEffectGroup, [&] {
            return new DebrisEmitter(8, 6, dome.x, dome.y, dome.z, kHalfPi, kPi, 100, 300, 1.0f, 1.0f, true, 1.0, 0.0);
        });
        playNamedSoundAt(u"glassShatterLight", position, -0.25f, -0.25f);
        startEngine(u"engineUfoDamaged");
    });
}

void UfoSaucer::local_onDamageTaken(GameObject* attacker, const V3& hitPosition, bool killed)
{
    EnemyDamageStage::local_onDamageTaken(attacker, hitPosition, killed);
    // The ricochet belongs to hits the saucer survives; a killing hit is left to the sounds of
    // local_onDeath.
    if (!killed) {
        playGroupSoundAt(u"ricochets", hitPosition, -0.25f, 0.25f);
    }
}

void UfoSaucer::local_onDeath(GameObject* attacker)
{
    Enemy::local_onDeath(attacker);
    {
        ServerOnlyScope scope;
        if (!scope.skip) {
            // Only the server makes the wreck; otherwise each peer would add one of its own.
            server_leaveWreck();
        }
    }
    playGroupSoundAt(u"impactMetal2s", position, 0, 0.2f);
    playNamedSoundAt(u"engineSputter", position, -0.25f, 0.25f);
}

void UfoSaucer::server_leaveWreck()
{
    const float r = rotation.z;
    // The wreck hops 100 units along the hull's own up direction: a rotation of 0 gives (0, 100),
    // a quarter turn gives (-100, 0).
    const float up = r + kHalfPi;
    const V3 at = position;
    auto* wreck = addRegistered(nullptr, new UfoSaucerWreck, [&](UfoSaucerWreck& w) {
        w.construct(at, r, V3(std::cos(up), std::sin(up), 0) * kSaucerWreckHop);
    });
    SessionWorld::current()->addEnemyDeferred(wreck);
}

// The pilot must have a navigator by the time dress returns, since it is read after that and used
// unchecked. The pilot starts 10 units above the saucer's centre in the hull's frame, and the jump
// comes before the flight is appended so that the flight begins there.
void UfoSaucer::server_bailOut(Enemy& pilot, const std::function<void()>& dress)
{
    SessionWorld::current()->addEnemyDeferred(&pilot);
    dress();
    Navigator* nav = pilot.navigator;
    nav->setOrientation(Navigator::ORIENT_TILT_HALF);
    nav->setLoopMode(2);
    nav->jumpTo(local2world(V3(0, kSaucerPilotDrop, 0)), 0, nullptr);
    auto* flight = addRegistered(nullptr, new NavGotoBezierRandom, [](NavGotoBezierRandom& command) {
        command.setParameters(100.0f, false, -0.8f, 0.8f, 0.8f, -0.5f, 100.0f);
    });
    nav->appendCommand(flight);
}
