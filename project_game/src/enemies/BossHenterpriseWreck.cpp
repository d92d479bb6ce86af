/*
 * Runs the burning wreck as a short script of states: sparks, burning and, for the final wreck
 * alone, a last blast followed by removal. construct passes the facing and the form through a
 * replicated call to local_constructWreck, which builds the body and starts the script, and
 * local_onStateChange schedules what follows. The hull blasts run beside the script: tick fires
 * them while the wreck burns and the game is shown, and each blast picks the time of the next.
 */
#include "enemies/BossHenterpriseWreck.h"

#include "base/EffectSupport.h"
#include "base/GameObjectCalls.h"
#include "base/GameSounds.h"
#include "base/ReplicatedCall.h"
#include "base/SessionWorld.h"
#include "core/LerpFunctions.h"
#include "core/MathConstants.h"
#include "core/Packet.h"
#include "effects/DebrisEmitter.h"
#include "effects/ExplosionEmitter.h"
#include "effects/SparkBurstEffect.h"
#include "enemies/BossHenterpriseWreckCalls.h"
#include "enemies/EnemyLook.h"
#include "enemies/ScriptState.h"
#include "language/TextIds.h"

VYR_REGISTER(BossHenterpriseWreck, BossHenterprise);
GAME_REGISTER_OWN_CALL(RPCBossHenterpriseWreckOnStateChange, BossHenterpriseWreck, RPCGameObjectStateChange);

namespace {

constexpr double kSparksDelay = 0.2;
constexpr double kBurningDelay = 0.5;
// With the two delays above, the final blast comes 0.2 + 0.5 + 13 = 13.7 seconds after the wreck
// is constructed.
constexpr double kFinalBurning = 13.0;
constexpr int32_t kRimSparks = 12;
constexpr double kRetreatMessageSeconds = 3.0;
constexpr uint32_t kWreckDarkSmoke = 0x80800000;
constexpr uint32_t kWreckSmoke = 0xFFFF0000;
constexpr uint32_t kWreckFire = 0x80FFFF00;
constexpr uint32_t kBlastSparks = 0xFFFF4000;
constexpr uint32_t kRimSparkColour = 0xFF0080FF;

}  // namespace

BossHenterpriseWreck::BossHenterpriseWreck() { countsForStatistics = false; }

void BossHenterpriseWreck::construct(float angle, bool isFinal)
{
    RPCBossHenterpriseWreckConstruct(this, angle, isFinal).invoke();
}

void BossHenterpriseWreck::local_constructWreck(float angle, bool isFinal)
{
    BossHenterprise::local_construct();
    // Set before the script starts, because the sparks and burning states both branch on it.
    finalWreck = isFinal;
    angleOffset = angle;
    local_gotoState(WRECK_SPARKS, kSparksDelay);
}

void BossHenterpriseWreck::netReplicate(Packet& packet)
{
    BossHenterprise::netReplicate(packet);
    carryScriptState(packet, *this);
    // Read and written at the same place in the packet, after the script state. nextBlastTime is
    // not carried, so each shown game times its own hull blasts.
    packet.doBool(finalWreck);
}

void BossHenterpriseWreck::tick(double time, double dt)
{
    BossHenterprise::tick(time, dt);
    // nextBlastTime starts at 0, so the first blast comes with the first burning tick.
    if (state == WRECK_BURNING && nextBlastTime < time) {
        whereShown([&] { hullBlast(time); });
    }
}

void BossHenterpriseWreck::hullBlast(double time)
{
    const float h = rimHalfArc();
    auto group = pickBlastGroup();
    // The angle is spread evenly over the arc from 3π/2 - h to 3π/2 + h, centred on the hull's
    // underside in the ship's own frame. angleOffset is added for the blast's direction to turn it
    // into the world's frame.
    const float a = 3 * kHalfPi - h + randomFraction() * 2 * h;
    const float r = randomFraction();
    blast(group, rimPoint(a), angleOffset + a, r, 1.0f);
    playNamedSoundAt(u"explosionBoss", position, 0.5f - r, 0.5f - r);
    world().setBackgroundTransition(0.025f, 0.5f);
    // For the final wreck the longest gap shrinks from 2 s to 0.1 s over ten seconds of burning.
    // After 5 s it is 1.05, so the next blast follows 0.1 to 1.05 s later; from 10 s on the gap
    // stays at 0.1 s. A retreating wreck keeps to gaps of 0.1 to 0.5 s.
    const float longest = finalWreck ? remapClamped(2.0f, 0.1f, 0, 10, float(timeInState)) : 0.5f;
    nextBlastTime = time + 0.1 + double(randomFraction() * (longest - 0.1f));
}

void BossHenterpriseWreck::blast(SessionScene::Group SessionScene::*group, const V3& p, float d, float r, float k)
{
    // A hull blast with r = 0.5 gives int(7.5) = 7 pieces, while the final blast's r = 3 gives 20.
    // Its k of 0.25 cuts the sparks' time from 2 to 0.5.
    const int32_t count = int32_t(5 * r + 5);
    VyrBase* into = world().*group;
    into->addChild(ExplosionEmitter::createSmokeAndExplosion(count, p.x, p.y, p.z, 10.0f, 300 * r + 200, d, kPi / 4,
                                                             1.0f, 4 * r + 4, kWreckDarkSmoke, kWreckSmoke, kWreckFire,
                                                             nullptr, nullptr, nullptr, 0.75 * k, 1.5 * k));
    auto* sparks = new SparkBurstEffect(count, p.x, p.y, p.z, 100.0f, 400 * r + 400, d, kPi, kBlastSparks, 4.0f, 2 * k);
    // Debris is left out at the lowest detail, and it goes to the top effect group whatever group
    // the caller chose.
    if (graphicsDetail() > 0) {
        world().topEffectGroup->addChild(new DebrisEmitter(kMetalDebris, 2, p.x, p.y, p.z, d, kPi, 150 * r + 100,
                                                           300 * r + 200, 1.0f, 1.0f, false, 1.0, 0));
    }
    into->addChild(sparks);
}

void BossHenterpriseWreck::local_onStateChange()
{
    switch (state) {
    case WRECK_SPARKS:
        if (!finalWreck) {
            rimSparks();
        }
        world().fadeOutMusic(1.0f);
        local_gotoState(WRECK_BURNING, kBurningDelay);
        break;
    case WRECK_BURNING:
        // Only the final wreck schedules a further state; a retreating one burns on until the
        // commands on its navigator remove it.
        if (finalWreck) {
            local_gotoState(WRECK_BLOWN_UP, kFinalBurning);
        }
        break;
    case WRECK_BLOWN_UP:
        // The blast needs the world and the wreck's position, so it comes before the removal.
        finalBlast();
        server_remove();
        break;
    default:
        break;
    }
}

void BossHenterpriseWreck::rimSparks()
{
    whereShown([this] {
        const float h = rimHalfArc();
        for (int32_t i = 0; i < kRimSparks; ++i) {
            // Dividing by 11 and not by 12 puts a spark on both ends of the arc: i = 0 gives 3π/2
            // - h and i = 11 gives 3π/2 + h.
            const float a = 3 * kHalfPi - h + float(i) / float(kRimSparks - 1) * 2 * h;
            VyrBase* group = world().*pickBlastGroup();
            const float r = randomFraction();
            const V3 p = rimPoint(a);
            group->addChild(new SparkBurstEffect(int32_t(5 * r + 5), p.x, p.y, p.z, 100.0f, 600 * r + 600,
                                                 angleOffset + a, kPi, kRimSparkColour, 4.0f, 2.0));
        }
        playNamedSoundAt(u"electricSpark1", position, 0, 0);
        SessionWorld& w = world();
        w.setMessage(2, TXT_WAVEBOSSHENTERPRISERETREAT1, kRetreatMessageSeconds, u"");
        w.setMessage(3, TXT_WAVEBOSSHENTERPRISERETREAT2, kRetreatMessageSeconds, u"");
    });
    world().setBackgroundTransition(0.05f, 1.0f);
}

void BossHenterpriseWreck::finalBlast()
{
    const WorldRect r = world().getVisibleRect();
    const float w = r.right - r.left;
    const float h = r.top - r.bottom;
    // The points belong to the view and not to the wreck, and all lie in its upper half. In a view
    // of 800 by 600 they are (±400, 300), (0, 300), (±200, 150) and (0, 75), with the blasts
    // directed downwards.
    const V3 points[] = {V3(-w / 2, h / 2, 0), V3(w / 2, h / 2, 0), V3(0, h / 2, 0),
                         V3(-w / 4, h / 4, 0), V3(w / 4, h / 4, 0), V3(0, h / 8, 0)};
    whereShown([&] {
        for (const V3& p : points) {
            blast(kEffects, p, -kHalfPi, 3.0f, 0.25f);
        }
    });
    playNamedSoundAt(u"explosionBoss", position, -0.5f, -0.5f);
    playNamedSoundAt(u"explosionMetalLarge", position, -0.5f, -0.5f);
    world().setBackgroundTransition(0.08f, 4.0f);
}
