/*
 * Builds, poses and draws the jointed figure of a boss and supplies its shared rewards, hit
 * circles, flights and effects. Two values drive the motion: walk() advances stepPhase, from which
 * the bob, the squash and the arms' bend are worked out, and takeHit() sets pain, which easePain()
 * lowers and the wobble and wince read. The limbs do not follow by themselves: the boss has to
 * pass angles to bendArms() and swingLegs(). It must also hand its matrix to setParentMatrix() for
 * the parts to be drawn where it stands.
 */
#include "enemies/SpecialBossFigure.h"

#include <algorithm>
#include <cmath>

#include "base/EffectSupport.h"
#include "base/GameObject.h"
#include "base/ObjectRegistration.h"
#include "base/ReplicatedArguments.h"
#include "base/SessionWorld.h"
#include "core/MathConstants.h"
#include "core/Packet.h"
#include "core/RandomSeed.h"
#include "core/TimeKeeper.h"
#include "core/Vyr.h"
#include "effects/BurstEffect.h"
#include "effects/FeatherParticle.h"
#include "effects/FlareEffect.h"
#include "effects/ShowEffect.h"
#include "effects/SpriteQuad.h"
#include "enemies/EnemyLook.h"
#include "media/Quad.h"
#include "media/Texture.h"
#include "objects/Enemy.h"
#include "objects/NavGotoBezierRandom.h"
#include "objects/Navigator.h"

namespace {

// Where the parts sit on the figure, in its own frame.
constexpr float kFigureBodyY = -24;
constexpr float kFigureShoulderX = 34;
constexpr float kFigureShoulderY = -8;
constexpr float kFigureHipX = 26;
constexpr float kFigureHipY = -80;
constexpr float kFigureHeadY = 58;
// A step every 2 s, bobbing by 16 units and squashing by 1/32; a hit wobbles the squash by 5 %.
constexpr float kFigureStepRate = 0.5f;
constexpr float kFigureBob = 16;
constexpr float kFigureSquash = 0.03125f;
constexpr float kFigureWobble = 0.05f;
// This is 9π/16, so that stepBend(), which takes π/4 off, tops out at 5π/16.
constexpr float kFigureArmSwing = 1.7671459f;
constexpr float kFigureWinceRate = 64;
constexpr float kFigureWince = 0.25f;
constexpr float kFigurePainFade = 2;
// Feathers of hits: at most one burst every 0.1 s, kind 3, 50 to 200 units out.
constexpr double kFigureFeatherPause = 0.1;
constexpr int32_t kFigureHitFeatherKind = 3;
constexpr float kFigureHitFeatherReach = 50;
constexpr float kFigureHitFeatherSpread = 150;
// Feathers of the death (high detail only): 20 large ones.
constexpr int32_t kFigureDeathFeathers = 20;
constexpr int32_t kFigureDeathFeatherKind = 0;
constexpr float kFigureDeathFeatherReach = 100;
constexpr float kFigureRingSize = 500;
constexpr float kFigureOuterFlare = 8;
constexpr float kFigureInnerFlare = 6;
constexpr double kFigureFlareRate = 4.0;
constexpr float kFigureFlightSpeed = 100;
constexpr int32_t kFigureWarningRepeats = 3;
constexpr double kFigureWarningGrowth = 0.15;
constexpr float kFigureWander = 0.8f;

// Carried food: the kinds of the drop table and how many of each.
constexpr int32_t kFigureFood[][2] = {{8, 1}, {9, 1}, {10, 1}, {15, 5}, {16, 10}};

struct FigureCircle {
    float x, y, radius;
};
// Centre and radius in the boss's own frame: a large body circle and a smaller one 64 units to
// either side.
constexpr FigureCircle kFigureCircles[] = {{0, -32, 56}, {64, 0, 32}, {-64, 0, 32}};
constexpr FigureCircle kFigureHeadCircle = {0, 70, 32};

// Without a time keeper the clock stands at 0, so takeHit() never gets past its pause and throws
// no feathers.
double figureClock() { return vyr->pTimeKeeper ? vyr->pTimeKeeper->getPhysicalTime() : 0.0; }

}  // namespace

SpecialBossFigure::SpecialBossFigure(const std::u16string& prefix)
{
    body.setSkin(findFrame(prefix + u"Body:0"));
    body.setPosition(V3(0, kFigureBodyY, 0));
    for (size_t i = 0; i < bendLimbs.size(); ++i) {
        // Index 0 is the limb at positive x and index 1 the one at negative x, in bendLimbs,
        // armStrips and swingLimbs alike.
        armStrips[i] = giveBendableLimb(bendLimbs[i], prefix + u"Limbs:2");
        const float side = i == 0 ? 1.0f : -1.0f;
        bendLimbs[i].setPosition(V3(side * kFigureShoulderX, kFigureShoulderY, 0));
        // The second arm is the same sprite mirrored by a negative x scale, whereas the legs have
        // a sprite each and are not mirrored.
        bendLimbs[i].setScale(V3(side, 1, 1));
        swingLimbs[i].setSkin(findFrame(prefix + (i == 0 ? u"Limbs:0" : u"Limbs:1")));
        swingLimbs[i].setPosition(V3(side * kFigureHipX, kFigureHipY, 0));
    }
    headSheet = findSheet(prefix + u"Head");
    head.setPosition(V3(0, kFigureHeadY, 0));
    // headFrame starts at -1, so this first call always sets a skin.
    showHeadFrame(0);
}

void SpecialBossFigure::carryRewards(Enemy& boss)
{
    // A chance of 1 makes the drop certain. Gift and food share these arrays, indexed by kind, and
    // kinds not named here keep what the boss already had.
    boss.dropChance[Enemy::CARRIED_GIFT] = 1.0f;
    boss.dropCount[Enemy::CARRIED_GIFT] = 1;
    for (const auto& [kind, count] : kFigureFood) {
        boss.dropChance[size_t(kind)] = 1.0f;
        boss.dropCount[size_t(kind)] = count;
    }
}

void SpecialBossFigure::addCircles(GameObject& boss, bool withHead)
{
    for (const FigureCircle& c : kFigureCircles) {
        boss.addCollisionCircle(V3(c.x, c.y, 0), c.radius);
    }
    if (withHead) {
        boss.addCollisionCircle(V3(kFigureHeadCircle.x, kFigureHeadCircle.y, 0), kFigureHeadCircle.radius);
    }
}

V3 SpecialBossFigure::halfView()
{
    // Needs a current session world, since the pointer is used unchecked.
    const WorldRect r = SessionWorld::current()->getVisibleRect();
    return V3((r.right - r.left) / 2, (r.top - r.bottom) / 2, 0);
}

void SpecialBossFigure::flyToRandomPoint(Navigator& navigator)
{
    navigator.appendCommand(createRegistered<NavGotoBezierRandom>(nullptr, [](NavGotoBezierRandom& flight) {
        // The limits are fractions of the half view: with a half view of 800 by 450, x falls
        // within -640 to 640 and y within 0 to 360. The command is appended, so it waits behind
        // moves already queued.
        flight.setParameters(kFigureFlightSpeed, false, -kFigureWander, kFigureWander, kFigureWander, 0,
                             kFigureFlightSpeed);
        flight.setCurveEasing(InterpolationCurve::SineInOut);
    }));
}

void SpecialBossFigure::showWarningRing(const V3& at, uint32_t colour, float size, double rate)
{
    showEffect(&SessionScene::particleGroup, [&] {
        // The cast is unchecked, so the frame named here must be a Quad.
        return new BurstEffect(static_cast<const Quad*>(findFrame(u"ringD:0")), kFigureWarningRepeats, at.x, at.y, at.z,
                               colour, size, kFigureWarningGrowth, rate);
    });
}

float SpecialBossFigure::walk(GameObject& boss, const V3& at, float angle, float bodyScale, double dt)
{
    // The old phase is kept for the caller, which can compare it with stepPhase to see which point
    // of the cycle this step passed. At 0.5 steps per second, a dt of 0.02 moves the phase by
    // 0.01.
    const float old = stepPhase;
    stepPhase = wrapPhase(stepPhase + kFigureStepRate * float(dt));
    const float c = stepCosine();
    // The position is written anew from `at`, so the caller must keep the path point itself;
    // feeding boss.position back in would pile up the bobs. Phase 0 puts the boss 16 units below
    // `at` and phase 0.5 puts it 16 above.
    boss.position = at + V3(0, -kFigureBob * c, 0);
    boss.rotation = V3(0, 0, angle);
    // At phase 0 without pain w is 1.03125: the figure is about 3 % wider and, through the
    // division below, about 3 % lower, so its area is kept. While pain falls from 1 to 0 the sine
    // runs through two full cycles, shrinking as it goes.
    const float w = 1 + kFigureSquash * c + kFigureWobble * pain * std::sin(2 * kTwoPi * pain);
    boss.scale = V3(w * bodyScale, bodyScale / w, 1);
    boss.onXformChanged();
    return old;
}

float SpecialBossFigure::stepCosine() const { return std::cos(kTwoPi * stepPhase); }

void SpecialBossFigure::carryStep(Packet& packet) { ReplicatedArguments::carryHalf(packet, stepPhase); }

// The cosine is first mapped from -1..1 to 0..1, so the arms reach their highest bend at the
// bottom of the bob.
float SpecialBossFigure::stepBend() const { return (0.5f + 0.5f * stepCosine()) * kFigureArmSwing - kPi / 4; }

float SpecialBossFigure::winceBend(double time) const
{
    // Swings about ten times a second (64 / 2π), by up to 0.25 radians right after a hit, and dies
    // out with pain.
    return std::cos(kFigureWinceRate * float(time)) * pain * kFigureWince;
}

void SpecialBossFigure::setParentMatrix(const Matrix4& m)
{
    // The part passed to render() as overBody is not in this list, so its owner has to give it the
    // matrix.
    for (Renderable* part : {&body, &bendLimbs[0], &bendLimbs[1], &swingLimbs[0], &swingLimbs[1], &head}) {
        part->setParentMatrix(m);
    }
}

void SpecialBossFigure::bendArms(float first, float second)
{
    // The second arm's mirrored scale also mirrors its bend, so equal values bend the pair
    // symmetrically.
    armStrips[0]->setBend(first);
    armStrips[1]->setBend(second);
}

void SpecialBossFigure::swingLegs(float first, float second)
{
    // The legs are not mirrored, so equal angles turn both the same way.
    swingLimbs[0].rotation.z = first;
    swingLimbs[1].rotation.z = second;
    for (Renderable& leg : swingLimbs) {
        leg.onXformChanged();
    }
}

int32_t SpecialBossFigure::headFrames() const { return sheetFrameCount(headSheet); }

void SpecialBossFigure::showHeadFrame(int32_t frame)
{
    // Frames outside the sheet are limited: with 4 frames, 9 shows frame 3 and -2 shows frame 0.
    frame = std::clamp(frame, 0, std::max(headFrames() - 1, 0));
    if (frame != headFrame) {
        headFrame = frame;
        head.setSkin(headSheet->skins[size_t(frame)]);
    }
}

// From a fresh hit the pain reaches 0 in half a second and never goes below it.
void SpecialBossFigure::easePain(double dt) { pain = std::max(0.0f, pain - kFigurePainFade * float(dt)); }

void SpecialBossFigure::render(Renderable* overBody)
{
    // The order is back to front, so the limbs lie behind the body and the head covers everything;
    // a null overBody is passed over.
    for (Renderable* part : {&bendLimbs[0], &bendLimbs[1], &swingLimbs[0], &swingLimbs[1], &body, overBody, &head}) {
        if (part) {
            part->render();
        }
    }
}

void SpecialBossFigure::takeHit(const V3& hit, const V3& centre)
{
    // Pain returns to full on every hit, even when the pause below holds the feathers back.
    pain = 1.0f;
    const double now = figureClock();
    if (now - lastFeatherTime <= kFigureFeatherPause) {
        return;
    }
    lastFeatherTime = now;
    // Draws 0 to 2 feathers at higher detail and 0 or 1 otherwise. A draw of 0 still starts a new
    // pause, as the time is already noted.
    const uint32_t feathers = localRandom() % (graphicsDetail() >= 1 ? 3u : 2u);
    const float away = std::atan2(hit.y - centre.y, hit.x - centre.x) + kPi;
    for (uint32_t i = 0; i < feathers; ++i) {
        showEffect(&SessionScene::topEffectGroup, [&] {
            const float angle = away + randomFraction() * kPi - kHalfPi;
            const float reach = kFigureHitFeatherReach + kFigureHitFeatherSpread * randomFraction();
            return new FeatherParticle(kFigureHitFeatherKind, hit.x, hit.y, hit.z, angle, reach);
        });
    }
}

void SpecialBossFigure::showDeath(const V3& at, float bodyScale, const DeathLook& look) const
{
    const float s = bodyScale;
    if (graphicsDetail() >= 1) {
        for (int32_t i = 0; i < kFigureDeathFeathers; ++i) {
            showEffect(&SessionScene::topEffectGroup, [&] {
                const float angle = randomFraction() * kTwoPi;
                // Between 100 and 200 units, scaled with the boss: a body scale of 1.5 gives 150
                // to 300.
                const float reach = (kFigureDeathFeatherReach + kFigureDeathFeatherReach * randomFraction()) * s;
                return new FeatherParticle(kFigureDeathFeatherKind, at.x, at.y, at.z, angle, reach);
            });
        }
    }
    showEffect(&SessionScene::particleGroup, [&] {
        auto* ring = new BurstEffect(static_cast<const Quad*>(findFrame(look.ring)), look.ringRepeats, at.x, at.y, at.z,
                                     look.ringColour, kFigureRingSize * s, 0.25, 0.5);
        // A random turn keeps the ring from looking the same at each death.
        ring->rotation.z = kTwoPi * randomFraction();
        ring->onXformChanged();
        return ring;
    });
    // Flare sizes grow with the body as well: at a scale of 1.5 the outer one is 12 and the inner
    // one 9.
    for (const auto& flare : {std::pair{look.outerFlare, kFigureOuterFlare}, {look.innerFlare, kFigureInnerFlare}}) {
        showEffect(&SessionScene::topEffectGroup, [&] {
            return new FlareEffect(findFrame(u"flareBig:0"), at.x, at.y, at.z, flare.first, flare.second * s,
                                   kFigureFlareRate);
        });
    }
    playNamedSoundAt(u"explosionFeathers", at, 0, 0);
    playNamedSoundAt(look.cry, at, look.cryPitch, look.cryPitch);
    whereShown([] { SessionWorld::current()->local_setBackgroundTransition(0.05f, 2.0f); });
}
