/*
 * Moves and draws the shell that a dead saucer leaves. construct sends one replicated call, and
 * local_constructWreck sets the place, turn, launch velocity, health and collision shape from its
 * arguments. From then on tick integrates the fall from velocity, so peers need no position for
 * each step, and netReplicate carries that velocity along with the enemy's own state. The wreck
 * ends in one of two ways: shot down, with effects and sound, or removed by the server once out of
 * view.
 */
#include "enemies/UfoSaucerWreck.h"

#include <cmath>

#include "base/EffectSupport.h"
#include "base/RegistrationLabel.h"
#include "base/ReplicatedArguments.h"
#include "base/ReplicatedCall.h"
#include "base/SessionWorld.h"
#include "base/VisibilityRefresh.h"
#include "core/MathConstants.h"
#include "core/Packet.h"
#include "effects/ExplosionEmitter.h"
#include "effects/ExplosionPartEmitter.h"
#include "effects/ParticleBurst.h"
#include "effects/ShowEffect.h"
#include "enemies/EnemyLook.h"
#include "enemies/UfoSaucerWreckCalls.h"
#include "media/Texture.h"
#include "net/ClientOnlyScope.h"
#include "net/ServerOnlyScope.h"
#include "objects/EnemyCalls.h"

VYR_REGISTER(UfoSaucerWreck, Enemy);
GAME_REGISTER_OWN_CALL(RPCUfoSaucerWreckOnDamageTaken, UfoSaucerWreck, RPCEnemyOnDamageTaken);
GAME_REGISTER_OWN_CALL(RPCUfoSaucerWreckOnDeath, UfoSaucerWreck, RPCEnemyOnDeath);

namespace {
constexpr int32_t kWreckPoints = 1337;
constexpr int32_t kWreckHealth = 1337;
constexpr float kWreckCircleRadius = 18;
constexpr float kWreckCircleOffset = 15;
constexpr float kWreckFrameRate = 8;
}  // namespace

UfoSaucerWreck::UfoSaucerWreck()
{
    points = kWreckPoints;
    saucerSheet = findSheet(u"ufoSaucer");
    // A random starting phase keeps wrecks that appear together from animating in step.
    framePhase = randomFraction();
}

void UfoSaucerWreck::construct(const V3& at, float angle, const V3& launch)
{
    // Sets nothing itself; the values take effect where the call runs local_constructWreck.
    RPCUfoSaucerWreckConstruct(this, at, angle, launch).invoke();
}

void UfoSaucerWreck::local_constructWreck(const V3& at, float angle, const V3& launch)
{
    // The base construction goes first, and the place, health and circles of the wreck are set on
    // top of it.
    Enemy::local_construct();
    const RegistrationLabel label(u"UfoSaucerWreck::local_construct");
    position = at;
    setHeading(angle);
    rotation.z = angle;
    onXformChanged();
    velocity = launch;
    setHealth(kWreckHealth, -1);
    // Two circles of radius 18 at x -15 and 15 cover the flat shell: together they reach from -33
    // to 33 and overlap by 6 in the middle, so no shot slips between them.
    for (const float side : {-1.0f, 1.0f}) {
        addCollisionCircle(V3(side * kWreckCircleOffset, 0, 0), kWreckCircleRadius);
    }
}

void UfoSaucerWreck::netReplicate(Packet& packet)
{
    // Velocity follows the base state in the packet, and both ends must keep that order.
    Enemy::netReplicate(packet);
    ReplicatedArguments::carryPlanar(packet, velocity);
}

void UfoSaucerWreck::tick(double time, double dt)
{
    const SessionWorld* world = SessionWorld::current();
    const bool underWater = world && world->backgroundLayer() == SessionWorld::kWaterLayer;
    // Gravity is halved, from 256 to 128, while the background is the water layer.
    const float gravity = underWater ? kGravity / 2 : kGravity;
    const float down = dropHeading();
    const auto step = static_cast<float>(dt);
    // Velocity changes before position, so the new speed already counts in this step. From rest
    // with a dt of 0.1, the wreck gains 25.6 of speed and moves 2.56 along the drop heading.
    velocity += V3(std::cos(down), std::sin(down), 0) * (gravity * step);
    position += velocity * step;
    // The spin goes on in the direction the wreck already leans, so its sign never flips: an angle
    // above 0 grows and any other, 0 included, falls. At 6 radians a second a full turn takes just
    // over a second.
    rotation.z += rotation.z > 0 ? kSpin * step : -kSpin * step;
    onXformChanged();
    // A wreck that has just been marked for deletion skips its animation and the base tick.
    if (server_leaveWhenUnseen()) {
        return;
    }
    {
        ClientOnlyScope scope;
        if (!scope.skip) {
            animate(dt);
        }
    }
    Enemy::tick(time, dt);
}

bool UfoSaucerWreck::server_leaveWhenUnseen()
{
    ServerOnlyScope scope;
    // Clients always get false here and go on ticking; only the server decides that a wreck is out
    // of view.
    if (scope.skip || isVisibleThisFrame(*this)) {
        return false;
    }
    // Marks the wreck directly instead of killing it, so local_onDeath and its explosion are not
    // run from here.
    bPendingDelete = true;
    return true;
}

void UfoSaucerWreck::animate(double dt)
{
    framePhase = wrapPhase(framePhase + kWreckFrameRate * static_cast<float>(dt));
    // The skin is replaced only when the phase reaches another frame; a missing frame leaves the
    // last one showing.
    if (Skin* frame = sheetFrameAt(saucerSheet, framePhase); frame && frame != pSkin) {
        setSkin(frame);
        onXformChanged();
    }
    if (graphicsDetail() < 1) {
        return;
    }
    smokeTimer += dt;
    if (smokeTimer < smokeInterval) {
        return;
    }
    // The timer restarts from 0 and drops the remainder, so a tick makes at most one puff. With
    // ticks of 0.02 the interval of 0.05 is passed on every third tick, a puff each 0.06 seconds.
    smokeTimer = 0;
    const V3 at = position;
    showEffect(&SessionScene::particleGroup, [&] {
        return new ParticleBurst(1, at.x, at.y, at.z, 0, 10, 0, kTwoPi, 1.0f, 2.0f, 0x80404040, findSheet(u"smoke"),
                                 1.0, 2.0);
    });
}

void UfoSaucerWreck::local_onDamageTaken(GameObject*, const V3& hitPosition, bool killed)
{
    // The hit that kills makes no ricochet, since local_onDeath plays the explosion sound.
    if (!killed) {
        playGroupSoundAt(u"ricochets", hitPosition, -0.25f, 0.25f);
    }
}

void UfoSaucerWreck::local_onDeath(GameObject* attacker)
{
    Enemy::local_onDeath(attacker);
    const V3 at = position;
    // Sizes the burst to the wreck: at a scale of 2 the sparks' 50 to 300 becomes 100 to 600. Only
    // the sparks depend on the detail setting here.
    const float s = scale.x;
    if (graphicsDetail() >= 1) {
        showEffect(&SessionScene::topEffectGroup, [&] {
            return new ExplosionPartEmitter(findFrame(u"sparkB:2"), 5, at.x, at.y, at.z, 0, kTwoPi, 50 * s, 300 * s,
                                            0.5f, 1.0f, 4.0);
        });
    }
    showEffect(&SessionScene::topEffectGroup, [&] {
        return ExplosionEmitter::createSmokeAndExplosion(8, at.x, at.y, at.z, 10 * s, 75 * s, 0, kTwoPi, 0.75f * s,
                                                         1.5f * s, 0, 0xFF008000, 0xFF00FF00, nullptr, nullptr, nullptr,
                                                         1.5, 2.0);
    });
    playNamedSoundAt(u"explosionMedium", at, 0, 0);
}
