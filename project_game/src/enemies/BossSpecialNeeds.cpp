/*
 * Animates a boss made of a SpecialBossFigure plus a separate belly mesh that ripples over the
 * body. tick advances the navigator and the figure's walk, then animateParts poses the limbs,
 * picks the crying face and reshapes the belly. Pain links hits to the face: while there is some,
 * the cry is held at its middle. The figure and the belly mesh are separate objects, so both must
 * be given the boss's matrix, and the belly is handed to the figure when drawing.
 */
#include "enemies/BossSpecialNeeds.h"

#include <algorithm>
#include <cmath>

#include "base/EffectSupport.h"
#include "base/GlobalFunctions.h"
#include "base/ReplicatedCall.h"
#include "base/SessionWorld.h"
#include "core/MathConstants.h"
#include "core/Packet.h"
#include "effects/ExplosionEmitter.h"
#include "effects/MeshSkin.h"
#include "effects/ShowEffect.h"
#include "enemies/EnemyLook.h"
#include "media/Quad.h"
#include "net/NetRandom.h"
#include "net/NetRole.h"
#include "objects/EnemyCalls.h"
#include "objects/Navigator.h"

VYR_REGISTER(BossSpecialNeeds, Enemy);
GAME_REGISTER_OWN_CALL(RPCBossSpecialNeedsOnDamageTaken, BossSpecialNeeds, RPCEnemyOnDamageTaken);
GAME_REGISTER_OWN_CALL(RPCBossSpecialNeedsOnDeath, BossSpecialNeeds, RPCEnemyOnDeath);
GAME_REGISTER_OWN_CALL(RPCBossSpecialNeedsConstruct, BossSpecialNeeds, RPCEnemyConstruct);

namespace {

constexpr int32_t kNeedsWeakKinds = 128;
constexpr int32_t kNeedsResistantKinds = 8;
constexpr int32_t kNeedsBellyKnots = 8;
constexpr float kNeedsLegSwing = -0.125f;
constexpr float kNeedsHurtCry = 0.5f;
// The belly's wave: 2 cycles a second, 5 units, two turns along its length and half a turn across; the first
// row stays, the last moves by half at its first column to the full amount at its last.
constexpr float kNeedsWaveRate = 2 * kTwoPi;
constexpr float kNeedsWaveSize = 5;
constexpr float kNeedsWaveAlong = 2 * kTwoPi;
constexpr float kNeedsWaveAcross = kPi;
constexpr float kNeedsPluckPitchLow = -0.5f;
constexpr float kNeedsPluckPitchHigh = -0.25f;
constexpr uint32_t kNeedsPink = 0xFFFF8080;
constexpr uint32_t kNeedsSmoke = 0x80404040;
constexpr uint32_t kNeedsWhite = 0xFFFFFFFF;
constexpr uint32_t kNeedsPaleWhite = 0x80FFFFFF;
constexpr SpecialBossFigure::DeathLook kNeedsDeath = {u"ringC:0",         6, kNeedsPink, 0xFFFF0000, kNeedsWhite,
                                                      u"specialNeedsDie", 0};

}  // namespace

BossSpecialNeeds::BossSpecialNeeds()
{
    // The masks have no bit in common, so a kind cannot be both weak and resistant.
    weakMask = kNeedsWeakKinds;
    resistantMask = kNeedsResistantKinds;
    SpecialBossFigure::carryRewards(*this);
    // The unchecked cast requires this frame to be a Quad; its centre and origin are also needed
    // below to place the belly.
    const auto* bellyFrame = static_cast<const Quad*>(findFrame(u"specialNeedsBody:1"));
    belly = new MeshSkin;
    belly->init(kNeedsBellyKnots, kNeedsBellyKnots);
    belly->setFromQuad(bellyFrame, false, false, false);
    belly->resetGrid(-1, -1);
    // Pairs with the unfreezeGrid that comes before the wave in animateParts.
    belly->freezeGrid();
    belly->updateVertexBuffer();
    bodyMesh.setSkin(belly);
    bodyMesh.bOwnsSkin = true;
    // The belly lies where the frame itself would be drawn on the body.
    bodyMesh.setPosition(figure.body.position + bellyFrame->center - bellyFrame->origin);
}

void BossSpecialNeeds::local_construct()
{
    Enemy::local_construct();
    // Derived constructors have set startHealth by now; in this class's own constructor it would
    // still be 0.
    setHealth(startHealth, -1);
    figure.stepPhase = THEROLE->random.getF(1.0f);
    SpecialBossFigure::addCircles(*this, true);
}

void BossSpecialNeeds::netReplicate(Packet& packet)
{
    Enemy::netReplicate(packet);
    figure.carryStep(packet);
}

void BossSpecialNeeds::onXformChanged()
{
    GameObject::onXformChanged();
    figure.setParentMatrix(xform);
    // The belly is not one of the figure's parts, so without this it would stay behind as the body
    // moves.
    bodyMesh.setParentMatrix(xform);
}

void BossSpecialNeeds::tick(double time, double dt)
{
    if (navigator) {
        navigator->tick(time, dt);
        // The returned old phase is dropped, as no step sounds depend on it here.
        figure.walk(*this, navigator->position, drawnAngle(*navigator), bodyScale, dt);
        whereShown([&] { animateParts(time, dt); });
    }
    Enemy::tick(time, dt);
}

void BossSpecialNeeds::animateParts(double time, double dt)
{
    const float k = figure.stepBend();
    const float j = figure.winceBend(time);
    // The step moves the arms in opposite senses and the wince moves them together, while both
    // legs get the same swing. With k = 0.5 and j = 0 the arms get 0.5 and -0.5, and the legs
    // -0.0625 each.
    figure.bendArms(j + k, j - k);
    figure.swingLegs(kNeedsLegSwing * (j + k), kNeedsLegSwing * (j + k));
    // Without pain the phase gains 1 a second and wraps. Once the pain has gone, the cycle carries
    // on from the middle and does not restart.
    cryPhase = figure.pain != 0 ? kNeedsHurtCry : wrapPhase(cryPhase + float(dt));
    const int32_t frames = figure.headFrames();
    // A triangle that climbs to 1 at mid-cycle and falls back: phases 0.25 and 0.75 both give 0.5,
    // so the face runs through its frames and back again.
    const float rise = 2 * std::min(cryPhase, 1 - cryPhase);
    // At a rise of 1 the product equals the frame count, one past the last frame, hence the limit.
    // With four frames, a rise of 0.5 shows frame 2 and a rise of 1 shows frame 3.
    figure.showHeadFrame(std::min(frames - 1, int32_t(float(frames) * rise)));
    figure.easePain(dt);
    belly->unfreezeGrid();
    // The wave's phase comes from the running time and not from a stored counter, so it needs no
    // state of its own.
    belly->applyWave(kNeedsWaveRate * float(time), kNeedsWaveSize, kNeedsWaveAlong, kNeedsWaveAcross, 0, 0, 0, 0, 0.5f,
                     0.5f, 1, 1);
    // Has to follow the wave, or the drawn belly would keep its former shape.
    belly->updateVertexBuffer();
}

void BossSpecialNeeds::render()
{
    if (bHidden) {
        return;
    }
    // Handing the belly over lets the figure draw it among its own parts.
    figure.render(&bodyMesh);
    Enemy::render();
}

void BossSpecialNeeds::local_onDamageTaken(GameObject*, const V3& hitPosition, bool killed)
{
    whereShown([&] {
        figure.takeHit(hitPosition, position);
        // The plucking sound is for hits it survives; the death look brings its own sound.
        if (!killed) {
            playGroupSoundAt(u"chickenPlucks", hitPosition, kNeedsPluckPitchLow, kNeedsPluckPitchHigh);
        }
    });
}

void BossSpecialNeeds::local_onDeath(GameObject* attacker)
{
    Enemy::local_onDeath(attacker);
    logBossBeaten();
    SessionWorld::current()->enemyBulletGroup->local_deleteChildren();
    const float s = bodyScale;
    const V3 at = position;
    // Each burst is an emitter of its own with a count of 1, because the bright colour is drawn
    // anew for each one.
    const int32_t bursts = graphicsDetail() >= 1 ? 5 : 3;
    for (int32_t i = 0; i < bursts; ++i) {
        showEffect(&SessionScene::topEffectGroup, [&] {
            const uint32_t c = randomBrightColor();
            return new ExplosionEmitter(nullptr, 1, at.x, at.y, at.z, kHalfPi, kTwoPi, 200 * s, 600 * s, 0.4f * s,
                                        0.8f * s, kNeedsSmoke, kNeedsSmoke, kNeedsWhite, kNeedsPaleWhite, c, c, 0.5,
                                        0.25);
        });
    }
    figure.showDeath(at, s, kNeedsDeath);
}
