/*
 * Checks how enemies take damage, credit kills, time their attacks, vanish, change stages and
 * offer keys, in a one-player game with a server and a client. Enemies are spawned and hit on the
 * server; after a few frames the tests compare the client's copies, scores and statistics with the
 * server's. Tuning fields such as masks, points and caps are written straight into every copy, so
 * that all peers reckon with the same values. Ids are saved before an enemy may be deleted,
 * because its pointer is of no use afterwards.
 */
#include <algorithm>
#include <cmath>

#include "TestStageEnemy.h"
#include "base/EffectSupport.h"
#include "core/ChildIterator.h"
#include "core/ErrorManager.h"
#include "objects/DamageStages.h"
#include "objects/KeyGlow.h"
#include "support/EnemySession.h"
#include "widgets/RingPulse.h"

namespace {

class Enemies : public EnemySession {
protected:
    void SetUp() override
    {
        EnemySession::SetUp();
        startGame(1);
    }

    // The rank, in the scene's drawing order, of the object group that holds `object`.
    static int drawnGroupIndex(NetRole& role, const VyrBase& object)
    {
        int index = 0;
        // Only the direct parent is compared, so an object nested deeper than one group below the
        // scene yields -1.
        for (ChildIterator it(controllerOf(role).scene.get()); !it.bDone; it.next(), ++index) {
            if (object.getParent() == it.current) {
                return index;
            }
        }
        return -1;
    }

    void setDifficulty(int32_t difficulty)
    {
        // Written on both peers at once, so that no frame has to pass before the next hit is
        // scaled by it.
        serverController().difficulty = difficulty;
        controllerOf(client()).difficulty = difficulty;
    }
};

// One hit and the health it must cost. The masks are compared with the kind of the hit, and cap
// says whether this hit obeys the enemy's damageCap.
struct DamageCase {
    const char* name;
    int32_t damage;
    float circleFactor;
    int32_t immune;
    int32_t resistant;
    int32_t weak;
    int32_t difficulty;
    bool cap;
    int32_t expected;
};

TEST_F(Enemies, HitsAreScaledByCircleKindAndDifficultyAndCappedOnEveryPeer)
{
    constexpr int32_t kKind = 4;
    // A kind in both the resistant and the weak mask gets both factors, so 100 becomes 106 instead
    // of staying 100. Fractions are cut off after scaling: at difficulty 2 a hit of 3 still does
    // 1, while a hit of 2 does nothing.
    const DamageCase cases[] = {
        {"resisted and weak", 100, 1, 0, kKind, kKind, 0, false, 106},
        {"immune", 100, 1, kKind, 0, 0, 0, false, 0},
        {"hardest difficulty", 3, 1, 0, 0, 0, 2, false, 1},
        {"truncated to nothing", 2, 1, 0, 0, 0, 2, false, 0},
        {"immune circle", 100, 0, 0, 0, 0, 0, false, 0},
        {"capped hit", 5000, 1, 0, 0, 0, 0, true, 300},
        {"uncapped hit", 5000, 1, 0, 0, 0, 0, false, 5000},
    };
    TestCraft* shooter = spawnShooter();
    for (const DamageCase& c : cases) {
        SCOPED_TRACE(c.name);
        setDifficulty(c.difficulty);
        // Each case gets a new enemy, so its reaction counts start empty, with enough health to
        // survive the uncapped 5000.
        TestEnemy* enemy = spawnEnemy(0, 0, 10000);
        frames(2);
        onEveryCopy(enemy, [&](TestEnemy& e) {
            e.immuneMask = c.immune;
            e.resistantMask = c.resistant;
            e.weakMask = c.weak;
            // The cap is the same in all cases; only the flag passed with the hit decides whether
            // 5000 is cut to 300.
            e.damageCap = 300;
            circleOf(e)->damageFactor = c.circleFactor;
        });
        hit(*enemy, shooter, c.damage, kKind, c.cap);
        frames(2);
        onEveryCopy(enemy, [&](TestEnemy& e) {
            EXPECT_EQ(e.health, 10000 - c.expected);
            // A hit that does no damage is still reported, but as a zero-damage reaction instead
            // of a normal one.
            EXPECT_EQ(e.zeroDamageReactions, c.expected == 0 ? 1 : 0);
            // One entry per hit that did damage; false means that the enemy survived it. The kill
            // test below expects true.
            EXPECT_EQ(e.damageReactions, std::vector<bool>(c.expected == 0 ? 0 : 1, false));
        });
    }
}

TEST_F(Enemies, AKillCreditsPointsAndAKillToTheShootersPlayerOnEveryPeer)
{
    setDifficulty(1);
    TestCraft* shooter = spawnShooter();
    TestEnemy* enemy = spawnEnemy(0, 0, 50);
    frames(2);
    onEveryCopy(enemy, [](TestEnemy& e) { e.points = 10; });
    const int32_t damageBefore = serverController().waveStats.damageDealt;
    // Both hits fall in one server call with no frame between them, so the enemy is dead but not
    // yet deleted when the second arrives.
    onServer([&] {
        // 160 at difficulty 1 does 80; the second hit of the frame finds the enemy dead and does nothing.
        circleOf(*enemy)->damageHost(shooter, 160, 0, false, V3());
        circleOf(*enemy)->damageHost(shooter, 160, 0, false, V3());
    });
    // Health is not clamped at zero: 50 - 80 = -30. A second hit that counted would have made it
    // -110.
    EXPECT_EQ(enemy->health, -30);
    EXPECT_EQ(enemy->damageReactions, std::vector<bool>{true});
    // The statistic counts only the health that was there to lose, 50, and not the full 80.
    EXPECT_EQ(serverController().waveStats.damageDealt - damageBefore, 50);
    const int32_t uid = enemy->objectUID;
    frames(3);
    for (NetRole* role : std::initializer_list<NetRole*>{&serverRole(), &client()}) {
        PlayerInfo* player = playerOf(0, role);
        EXPECT_EQ(player->score, 30);
        EXPECT_EQ(player->killChain, 1);
        EXPECT_EQ(controllerOf(*role).waveStats.enemiesKilled, 1);
        EXPECT_EQ(role->lookupObject(uid), nullptr);
    }
}

TEST_F(Enemies, WhileDebuggingABareEnemyShowsTheDebugMarker)
{
    // The marker's sheet needs a frame to find, or both sides of the comparison could be null.
    declareSheet(u"debugGroup", 1);
    for (const bool debugging : {false, true}) {
        SCOPED_TRACE(debugging);
        vyr->engineFlags = debugging ? vyr->engineFlags | 0x100 : vyr->engineFlags & ~0x100;
        // The flag has to be set before this line, because the enemy gets no frame and can pick
        // its skin only while being constructed.
        const Enemy bare;
        EXPECT_EQ(bare.pSkin, debugging ? findFrame(u"debugGroup:0") : nullptr);
    }
    // The last pass left debugging on.
    vyr->engineFlags &= ~0x100;
}

TEST_F(Enemies, AttacksComeInBurstsAfterTheFirstDelay)
{
    TestEnemy* enemy = spawnEnemy(0, 0, 100);
    // In terms of the times expected below: the first attack comes after 0.5 s, a burst has 3
    // attacks 0.2 s apart, the next burst starts 1 s after the last attack, and 7 is handed to
    // each attack.
    onServer([&] { enemy->autofire = {1.0, 1.0, 0.5, 3, 0.2, 7}; });
    frames(2);
    const double start = enemy->now;
    // Long enough for two whole bursts and the first attack of the third, at 3.3 s.
    frames(static_cast<int>(3.5 / kStep));
    const std::vector<double> expected = {0.5, 0.7, 0.9, 1.9, 2.1, 2.3, 3.3};
    TestEnemy* seen = copyOn(client(), enemy);
    // The sizes are settled first because the loop indexes all the lists together.
    ASSERT_EQ(enemy->attackTimes.size(), expected.size());
    ASSERT_EQ(seen->attackTimes.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        // Each attack comes in the first frame after its time, each wait starting where the last one fired.
        EXPECT_NEAR(enemy->attackTimes[i] - start, expected[i], (i + 1) * kStep + 1e-9) << i;
        EXPECT_EQ(seen->attackParameters[i], 7);
    }
}

TEST_F(Enemies, ASecondaryEnemyVanishesOnceNoPrimaryEnemyWasLeftForTwoSeconds)
{
    TestCraft* shooter = spawnShooter();
    TestEnemy* primary = spawnEnemy(0, 0, 10);
    TestEnemy* secondary = spawnEnemy(50, 0, 10);
    onServer([&] { secondary->setSecondary(); });
    // Three seconds is longer than the two-second limit, so this shows that the wait does not run
    // while the primary enemy lives.
    frames(static_cast<int>(3.0 / kStep));
    EXPECT_EQ(secondary->vanishes, 0);
    EXPECT_EQ(serverController().secondaryEnemyCount, 1);

    hit(*primary, shooter, 100);
    const int32_t uid = secondary->objectUID;
    int waited = 0;
    // The condition is tested once a frame, so the comma expression counts frames as it goes. The
    // limit of 300 is 5 s.
    ASSERT_TRUE(runUntil([&] { return ++waited, serverRole().lookupObject(uid) == nullptr; }, 300));
    EXPECT_NEAR(waited * kStep, 2.0, 4 * kStep);
    frames(3);
    EXPECT_EQ(client().lookupObject(uid), nullptr);
}

TEST_F(Enemies, DamageStagesCutTheHealthIntoEqualSteps)
{
    // Four stages of 1000 are 250 wide, and a boundary belongs to the later stage: 751 is stage 0
    // and 750 stage 1. Health above the maximum stays in stage 0.
    const std::pair<int32_t, int32_t> healthToStage[] = {{1000, 0}, {751, 0}, {750, 1}, {250, 3}, {1, 3}, {1200, 0}};
    for (const auto& [health, stage] : healthToStage) {
        EXPECT_EQ(damageStageOf(health, 1000, 4), stage) << health;
    }
    // The trap must be in place before the call, so that the fatal error for zero stages arrives
    // as an exception.
    FatalErrorTrap trap;
    EXPECT_THROW(damageStageOf(500, 1000, 0), FatalError);
}

TEST_F(Enemies, CrossingIntoAStageGivesStagePointsAndChangesTheLook)
{
    TestCraft* shooter = spawnShooter();
    TestStageEnemy* enemy = spawn<TestStageEnemy>(&GameController::enemyGroup, [](TestStageEnemy* e) {
        e->construct();
        e->setHealth(1000, -1);
    });
    frames(2);
    hit(*enemy, shooter, 200);  // 800: still stage 0
    hit(*enemy, shooter, 60);   // 740: stage 1
    hit(*enemy, shooter, 500);  // 240: stage 3
    frames(3);
    onEveryCopy(enemy, [](TestStageEnemy& e) {
        EXPECT_EQ(e.damageStage, 3);
        // The jump from stage 1 to stage 3 counts as one change, which makes two with the first.
        EXPECT_EQ(e.stageChanges, 2);
        EXPECT_GE(e.lookUpdates, 3);
    });
    // The enemy is still alive at 240, so these points come from the stages alone and not from a
    // kill.
    EXPECT_EQ(playerOf(0, &client())->score, 10);
}

TEST_F(Enemies, AnOfferedKeyGlowsAroundTheEnemyForSixteenSeconds)
{
    TestEnemy* enemy = spawnEnemy(30, 40, 10);
    frames(2);
    // The size is set before the offer, since the glow is made from it; 64 here becomes a glow
    // size of 2.
    onEveryCopy(enemy, [](TestEnemy& e) { e.keyGlowSize = 64; });
    onServer([&] {
        enemy->keyEligible = true;
        offerNextKey();
        enemy->server_offerKey();
    });
    frames(3);
    // A null pointer stays null through the cast, so the assertion still catches a missing glow.
    auto* glow = static_cast<KeyGlow*>(enemy->keyGlow.get());
    ASSERT_NE(glow, nullptr);
    EXPECT_EQ(serverController().waveStats.keysAvailable, 1);
    auto* seen = static_cast<KeyGlow*>(copyOn(client(), enemy)->keyGlow.get());
    ASSERT_NE(seen, nullptr);
    EXPECT_EQ(seen->objectUID, glow->objectUID);
    EXPECT_FLOAT_EQ(seen->size, 2.0f);
    EXPECT_FLOAT_EQ(seen->position.x, 30);
    // A still ring that wobbles, shown by the clients only.
    EXPECT_EQ(glow->ring.ring(), nullptr);
    ASSERT_NE(seen->ring.ring(), nullptr);
    EXPECT_EQ(seen->ring.ring()->spinRate, 0.0f);
    EXPECT_EQ(seen->ring.ring()->phaseRate, 4.0);
    // The corona lies in the group drawn just before the enemy's, on every peer.
    EXPECT_EQ(drawnGroupIndex(client(), *seen) + 1, drawnGroupIndex(client(), *copyOn(client(), enemy)));
    EXPECT_EQ(drawnGroupIndex(*server, *glow) + 1, drawnGroupIndex(*server, *enemy));

    int waited = 0;
    // Sixteen seconds are 960 frames, so 1100 leaves a margin.
    ASSERT_TRUE(runUntil([&] { return ++waited, copyOn(client(), enemy)->keyGlow.get() == nullptr; }, 1100));
    // The three frames run before counting began are missing from waited and use up part of the
    // tolerance.
    EXPECT_NEAR(waited * kStep, 16.0, 5 * kStep);
    // The enemy carries no key any more and no new one is offered.
    frames(2);
    EXPECT_EQ(enemy->keyGlow.get(), nullptr);
    // A second offer would have raised the count to 2.
    EXPECT_EQ(serverController().waveStats.keysAvailable, 1);
}

}  // namespace
