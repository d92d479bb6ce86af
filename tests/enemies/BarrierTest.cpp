/*
 * Spawns the barrier kinds on a server with clients and checks health, points, damage looks,
 * bending and the link between two barriers. A barrier is made on the server with its link, health
 * factor and bend, and each test then compares the copies on the peers. Damage goes through the
 * fixture's hit, followed by a few frames for the clients to catch up. The last test also needs a
 * wave object on every peer, because the clean sweep is recorded there.
 */
#include <functional>
#include <map>
#include <string>

#include "base/EffectSupport.h"
#include "core/Color.h"
#include "effects/SpriteQuad.h"
#include "enemies/Barrier5A1.h"
#include "enemies/Barrier5A2.h"
#include "enemies/Barrier5A3.h"
#include "enemies/Barrier5B1.h"
#include "enemies/Barrier5B2.h"
#include "enemies/BarrierSphere.h"
#include "media/Texture.h"
#include "support/EnemyPlay.h"
#include "support/WaveEmpty.h"

namespace {

class Barriers : public EnemyPlay {
protected:
    template <class T>
    T* barrierAt(const V3& at, VyrBase* link = nullptr, float bend = 0, float healthFactor = 1.0f)
    {
        // The order differs from the parameters above: construct takes the health factor before
        // the bend.
        return spawnAt<T>(at, [&](T* barrier) { barrier->construct(link, healthFactor, 1.0f, bend, 0); });
    }

    // The barrier made by the creation sequence, by the class's name.
    BarrierBase* barrierOfKind(const std::string& kind)
    {
        // The table holds functions, not barriers, so only the kind asked for is spawned. An
        // unknown kind throws from at().
        const std::map<std::string, std::function<BarrierBase*()>> makers = {
            {"A1", [&] { return barrierAt<Barrier5A1>(V3()); }}, {"A2", [&] { return barrierAt<Barrier5A2>(V3()); }},
            {"A3", [&] { return barrierAt<Barrier5A3>(V3()); }}, {"B1", [&] { return barrierAt<Barrier5B1>(V3()); }},
            {"B2", [&] { return barrierAt<Barrier5B2>(V3()); }},
            {"sphere", [&] { return barrierAt<BarrierSphere>(V3()); }},
        };
        return makers.at(kind)();
    }
};

struct BarrierCase {
    const char* kind;
    // Health on planet 0; the test adds 100 for each planet.
    int32_t health;
    int32_t points;
    float powerupChance;
    bool keyEligible;
};

TEST_F(Barriers, HealthGrowsByAHundredPerPlanetAndBarriersCountForNothing)
{
    const BarrierCase cases[] = {{"A1", 500, 10000, 1.0f / 90, true},  {"A2", 1000, 12000, 1.0f / 80, true},
                                 {"A3", 2000, 15000, 1.0f / 70, true}, {"B1", 1000, 10000, 1.0f / 60, true},
                                 {"B2", 2000, 12000, 1.0f / 50, true}, {"sphere", 6000, 25000, 0.5f, false}};
    for (int32_t planet : {0, 3}) {
        // Ten waves make a planet, so planet 3 is wave 30, where A1 has 500 + 300 = 800.
        setWave(10 * planet);
        for (const BarrierCase& c : cases) {
            SCOPED_TRACE(std::string(c.kind) + " on planet " + std::to_string(planet));
            // A copy taken before the spawn. The wave's totals must read the same afterwards, or
            // barriers would count among the enemies of the wave.
            const Stats before = serverController().waveStats;
            BarrierBase* barrier = barrierOfKind(c.kind);
            onEveryCopy(barrier, [&](BarrierBase& seen) {
                EXPECT_EQ(seen.maxHealth, c.health + 100 * planet);
                EXPECT_EQ(seen.health, c.health + 100 * planet);
                EXPECT_EQ(seen.points, c.points);
                EXPECT_FLOAT_EQ(seen.dropChance[Enemy::CARRIED_POWERUP], c.powerupChance);
                EXPECT_EQ(seen.keyEligible, c.keyEligible);
            });
            EXPECT_EQ(serverController().waveStats.enemiesSpawned, before.enemiesSpawned);
            EXPECT_EQ(serverController().waveStats.healthSpawned, before.healthSpawned);
        }
    }
}

TEST_F(Barriers, TheHealthFactorScalesAndTruncates)
{
    BarrierBase* barrier = barrierAt<Barrier5A1>(V3(), nullptr, 0, 0.3f);
    // 500 x 0.3 rounded to a 16-bit float on the wire: every peer agrees with what the clients read.
    onEveryCopy(barrier, [&](BarrierBase& seen) { EXPECT_EQ(seen.maxHealth, barrier->maxHealth); });
    // The nearest 16-bit float to 0.3 is about 0.30005, which makes 150.02 and is cut to 150. The
    // margin of 1 leaves room for the rounding.
    EXPECT_NEAR(barrier->maxHealth, 150, 1);
}

TEST_F(Barriers, CappedHitsTakeAtMostFiveHundred)
{
    for (bool cap : {true, false}) {
        SCOPED_TRACE(cap);
        BarrierBase* barrier = barrierAt<BarrierSphere>(V3());
        hit(*barrier, forTwoPlayers(900), 0, cap);
        frames(2);
        // The sphere starts at 6000: the capped hit leaves 5500, the free one 5100.
        onEveryCopy(barrier, [&](BarrierBase& seen) { EXPECT_EQ(seen.health, 6000 - (cap ? 500 : 900)); });
    }
}

TEST_F(Barriers, TheLedsGoFromGreenThroughYellowToRed)
{
    const Texture* leds = findSheet(u"barrier5damageLeds");
    const auto stages = static_cast<int32_t>(leds->skins.size());
    // Three stages are the least that can show green, yellow and red, and this also keeps the
    // division by stages - 1 below from being one by zero.
    ASSERT_GE(stages, 3);
    Barrier5* barrier = barrierAt<Barrier5A1>(V3());
    EXPECT_EQ(barrier->classprop_numDamageStages, stages);
    const int32_t step = barrier->maxHealth / stages;
    onEveryCopy(barrier, [&](Barrier5& seen) {
        EXPECT_EQ(seen.ledSprite.color, 0xFF00FF00u);
        EXPECT_EQ(seen.ledSprite.pSkin, leds->skins[0]);
    });
    // Stage 0 was checked above, so there is one hit fewer than there are stages. The barrier is
    // still alive at its last stage and its copies can be read after the loop.
    for (int32_t stage = 1; stage < stages; ++stage) {
        hit(*barrier, forTwoPlayers(step));
        frames(2);
        const float t = static_cast<float>(stage) / static_cast<float>(stages - 1);
        // With five stages, stage 1 gives t = 0.25, half way from green to yellow; stage 2 gives
        // 0.5, which falls in the second half and is pure yellow; stage 4 gives 1, pure red.
        const UColor expected = t < 0.5f ? lerpColor(0xFF00FF00, 0xFFFFFF00, t / 0.5f)
                                         : lerpColor(0xFFFFFF00, 0xFFFF0000, (t - 0.5f) * 2);
        onEveryCopy(barrier, [&](Barrier5& seen) {
            EXPECT_EQ(seen.damageStage, stage);
            EXPECT_EQ(seen.ledSprite.color, expected);
            EXPECT_EQ(seen.ledSprite.pSkin, leds->skins[static_cast<size_t>(stage)]);
        });
    }
    onEveryCopy(barrier, [](Barrier5& seen) { EXPECT_EQ(seen.ledSprite.color, 0xFFFF0000u); });
}

TEST_F(Barriers, TheSphereStepsThroughItsSheetAsItBreaks)
{
    BarrierSphere* sphere = barrierAt<BarrierSphere>(V3());
    const Texture* sheet = findSheet(u"barrierSphere");
    for (int32_t stage = 0; stage < 3; ++stage) {
        onEveryCopy(sphere, [&](BarrierSphere& seen) { EXPECT_EQ(seen.pSkin, sheet->skins[static_cast<size_t>(stage)]); });
        // A third of the 6000 health, so each hit moves the sphere on by one stage. The third hit
        // uses up the rest after the last look was checked, so the sphere must not be used after
        // the loop.
        hit(*sphere, forTwoPlayers(2000));
        frames(2);
    }
}

TEST_F(Barriers, ABentBarrierDrawsABentStripTurnedBackByHalfTheBend)
{
    constexpr float kBend = 0.39269908f;
    Barrier5* flat = barrierAt<Barrier5B1>(V3(-100, 0, 0));
    Barrier5* bent = barrierAt<Barrier5B1>(V3(100, 0, 0), nullptr, kBend);
    frames(2);
    onEveryCopy(flat, [](Barrier5& seen) { EXPECT_EQ(seen.pSkin, seen.bodySkin); });
    onEveryCopy(bent, [&](Barrier5& seen) {
        auto* strip = dynamic_cast<SpriteQuad*>(seen.pSkin);
        // Inside the lambda a failed assertion leaves only that call, which is enough to keep the
        // null strip from being used below.
        ASSERT_NE(strip, nullptr);
        EXPECT_NEAR(strip->bend, kBend, 1e-3);
        EXPECT_EQ(strip->pTexture, static_cast<Quad*>(seen.bodySkin)->pTexture);
        // The bend is 22.5 degrees, so the barrier is turned back by 11.25 from its usual right
        // angle to the navigator's heading.
        EXPECT_NEAR(seen.rotation.z, seen.navigator->angle + 1.5707964f - kBend / 2, 1e-3);
    });
}

TEST_F(Barriers, ALinkedBarrierVanishesWithItsLinkAndSpoilsTheCleanSweep)
{
    Barrier5* anchor = barrierAt<Barrier5A1>(V3(-100, 0, 0));
    Barrier5* linked = barrierAt<Barrier5A2>(V3(100, 0, 0), anchor);
    Barrier5* unlinked = barrierAt<Barrier5A2>(V3(0, 100, 0), nullptr);
    onEveryCopy(linked, [](Barrier5& seen) { EXPECT_TRUE(seen.vanishWithLink); });
    onEveryCopy(unlinked, [](Barrier5& seen) { EXPECT_FALSE(seen.vanishWithLink); });
    WaveEmpty* wave = nullptr;
    onServer([&] {
        // The wave is made by hand, so the steps that follow on creation are called here in their
        // order: register it, then the two post-replication calls.
        wave = new WaveEmpty;
        registerNewObject(wave);
        wave->local_netPostReplicate();
        wave->local_netPostReplicateLate();
    });
    frames(2);
    for (NetRole* role : roles()) {
        // Each controller gets its own peer's copy, looked up by the shared id; the server's
        // pointer would be wrong on a client.
        controllerOf(*role).currentWave.set(role->lookupObject(wave->objectUID));
    }
    // Killing a barrier keeps the clean sweep possible.
    hit(*unlinked, 100000);
    frames(3);
    for (NetRole* role : roles()) {
        EXPECT_FALSE(controllerOf(*role).getCurrentWave()->cleanSweepSpoiled);
    }
    // The id is kept because the linked barrier is deleted below and its pointer must not be read
    // after that.
    const int32_t uid = linked->objectUID;
    // Read after the unlinked barrier was killed, so any points for that kill are already in it.
    const int32_t scoreBefore = playerOf(0)->score;
    // The anchor is taken away without a hit, so nothing here is a player's kill: the linked
    // barrier goes, the sweep is spoiled and the score stays as it was.
    onServer([&] { anchor->bPendingDelete = true; });
    frames(3);
    for (NetRole* role : roles()) {
        EXPECT_EQ(role->lookupObject(uid), nullptr);
        EXPECT_TRUE(controllerOf(*role).getCurrentWave()->cleanSweepSpoiled);
    }
    EXPECT_EQ(playerOf(0)->score, scoreBefore);
}

}  // namespace
