/*
 * Moves, animates, hurts and kills a boss whose visible parts live in a SpecialBossFigure. tick
 * advances the navigator, passes its position and angle to the figure's walk, and then sets limbs,
 * step sounds and face from the step phase and the pain. Hits go to the figure, and the pain it
 * holds is eased off as the parts are animated. startHealth has to be set before local_construct
 * runs, which turns it into health.
 */
#include "enemies/BossSpecialForces.h"

#include <algorithm>
#include <cmath>

#include "base/EffectSupport.h"
#include "base/ReplicatedCall.h"
#include "base/SessionWorld.h"
#include "core/MathConstants.h"
#include "core/Packet.h"
#include "effects/ExplosionEmitter.h"
#include "effects/ShowEffect.h"
#include "enemies/EnemyLook.h"
#include "net/NetRandom.h"
#include "net/NetRole.h"
#include "objects/EnemyCalls.h"
#include "objects/Navigator.h"

VYR_REGISTER(BossSpecialForces, Enemy);
GAME_REGISTER_OWN_CALL(RPCBossSpecialForcesOnDamageTaken, BossSpecialForces, RPCEnemyOnDamageTaken);
GAME_REGISTER_OWN_CALL(RPCBossSpecialForcesOnDeath, BossSpecialForces, RPCEnemyOnDeath);
GAME_REGISTER_OWN_CALL(RPCBossSpecialForcesConstruct, BossSpecialForces, RPCEnemyConstruct);

namespace {

constexpr int32_t kForcesWeakKinds = 4;
constexpr int32_t kForcesResistantKinds = 16;
// The step sounds play as the cycle passes its marks.
constexpr float kForcesStepMarkA = 0.1f;
constexpr float kForcesStepMarkB = 0.6f;
// The face grimaces fully at 80 % pain.
constexpr float kForcesGrimace = 1.25f;
constexpr float kForcesLegSwing = 0.125f;
constexpr float kForcesPainPitchLow = -0.25f;
constexpr float kForcesPainPitchHigh = -0.1f;
constexpr uint32_t kForcesGold = 0xFFFFC000;
constexpr uint32_t kForcesDarkGold = 0x80804000;
constexpr uint32_t kForcesYellow = 0xFFFFFF00;
constexpr uint32_t kForcesPaleYellow = 0x80FFFF00;
constexpr SpecialBossFigure::DeathLook kForcesDeath = {u"ringD:0",      3,    kForcesGold, 0x80FFC000, kForcesGold,
                                                       u"chickBossDie", -0.5f};

}  // namespace

BossSpecialForces::BossSpecialForces()
{
    // The two masks share no bit, so no kind is both weak and resistant.
    weakMask = kForcesWeakKinds;
    resistantMask = kForcesResistantKinds;
    SpecialBossFigure::carryRewards(*this);
}

void BossSpecialForces::local_construct()
{
    Enemy::local_construct();
    // Read here and not in the constructor, because a derived constructor sets startHealth after
    // this class's constructor has finished.
    setHealth(startHealth, -1);
    navigator->setOrientation(Navigator::ORIENT_TILT_QUARTER);
    figure.stepPhase = THEROLE->random.getF(1.0f);
    SpecialBossFigure::addCircles(*this, false);
}

void BossSpecialForces::netReplicate(Packet& packet)
{
    Enemy::netReplicate(packet);
    figure.carryStep(packet);
}

void BossSpecialForces::onXformChanged()
{
    // The base goes first so that the figure receives the updated matrix; without the second step
    // the parts would stay behind when the boss moves.
    GameObject::onXformChanged();
    figure.setParentMatrix(xform);
}

void BossSpecialForces::tick(double time, double dt)
{
    if (navigator) {
        navigator->tick(time, dt);
        // walk advances the step phase and returns the phase from before, which animateParts needs
        // to tell which marks were crossed.
        const float oldPhase = figure.walk(*this, navigator->position, navigator->angle, bodyScale, dt);
        whereShown([&] { animateParts(time, dt, oldPhase); });
    }
    Enemy::tick(time, dt);
}

void BossSpecialForces::animateParts(double time, double dt, float oldPhase)
{
    const float bend = figure.stepBend() + figure.winceBend(time);
    figure.bendArms(bend, bend);
    // The legs swing against each other at an eighth of the bend: a bend of 1 gives 0.125 and
    // -0.125.
    figure.swingLegs(kForcesLegSwing * bend, -kForcesLegSwing * bend);
    // A mark counts in the one tick that crosses it. Going from 0.08 to 0.12 passes 0.1; the next
    // tick starts at 0.12, already beyond it, so the sound does not repeat.
    const auto passed = [&](float mark) { return oldPhase <= mark && figure.stepPhase > mark; };
    if (passed(kForcesStepMarkA)) {
        playNamedSoundAt(u"specialForces1", position, 0, 0);
    }
    if (passed(kForcesStepMarkB)) {
        playNamedSoundAt(u"specialForces2", position, 0, 0);
    }
    // Pain of 0.4 gives a grimace of 0.5, and pain of 0.8 or more gives 1.
    const float grimace = std::clamp(kForcesGrimace * figure.pain, 0.0f, 1.0f);
    // Truncation keeps the last frame for a full grimace: with five frames, 0.5 shows frame 2 and
    // 0.9 shows frame 3.
    figure.showHeadFrame(int32_t(float(figure.headFrames() - 1) * grimace));
    // Eased after the face is chosen, so a new hit is shown at its full strength first.
    figure.easePain(dt);
}

void BossSpecialForces::render()
{
    if (bHidden) {
        return;
    }
    // The figure is drawn before the base, so whatever the base draws lies over it.
    figure.render(nullptr);
    Enemy::render();
}

void BossSpecialForces::local_onDamageTaken(GameObject*, const V3& hitPosition, bool killed)
{
    whereShown([&] {
        figure.takeHit(hitPosition, position);
        // A killing hit makes no pain cry; the death look passed to showDeath names its own sound.
        if (!killed) {
            playNamedSoundAt(u"specialForcesPain", hitPosition, kForcesPainPitchLow, kForcesPainPitchHigh);
        }
    });
}

void BossSpecialForces::local_onDeath(GameObject* attacker)
{
    Enemy::local_onDeath(attacker);
    logBossBeaten();
    SessionWorld::current()->enemyBulletGroup->local_deleteChildren();
    const float s = bodyScale;
    const V3 at = position;
    // The ranges multiplied by s follow the boss's size: at a scale of 0.5, 200 to 600 becomes 100
    // to 300. Lower graphics detail cuts the count from 5 to 3.
    showEffect(&SessionScene::topEffectGroup, [&] {
        return new ExplosionEmitter(nullptr, graphicsDetail() >= 1 ? 5 : 3, at.x, at.y, at.z, kHalfPi, kTwoPi, 200 * s,
                                    600 * s, 0.4f * s, 0.8f * s, kForcesDarkGold, kForcesDarkGold, kForcesGold,
                                    kForcesGold, kForcesYellow, kForcesPaleYellow, 0.5, 0.25);
    });
    figure.showDeath(at, s, kForcesDeath);
}
