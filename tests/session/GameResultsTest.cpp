/*
 * Checks how a game's statistics become medals, career totals, high scores and kept or deleted
 * saves. The medal rules are tested first on bare statistics, then the booking of results on a
 * profile and a configuration. The fixture's session refers to the fixture's statistics and tally,
 * so a test changes those members, calls the results object and reads the effects from the same
 * members and from the profile.
 */
#include <gtest/gtest.h>

#include "appdata/GameConfiguration.h"
#include "appdata/ProfileData.h"
#include "appdata/Stats.h"
#include "appdata/UserFolderFixture.h"
#include "core/ObjectPacket.h"
#include "session/GameResults.h"
#include "base/MissionTally.h"

using Medal = GameResults::Medal;

TEST(Medals, EachRuleHoldsFromItsThreshold)
{
    struct Case {
        const char* what;
        // A plain function pointer, which the lambdas in the table convert to only as long as they
        // capture nothing.
        void (*set)(Stats& wave, Stats& planet);
        Medal medal;
        // Marks the planet's end. The two kill cases have the same 50 of 50 and differ only in
        // this flag, which decides whether the medal is given.
        bool newPlanet;
        bool earned;
    };
    // The ratios turn at or below 0.9: 18 of 20 earns its medal, 17 of 20 (0.85) does not. Coins
    // also need a minimum number spawned: 9 of 9 fails despite a full ratio, while 9 of 10 passes.
    const Case cases[] = {
        {"39 in a chain", [](Stats& w, Stats&) { w.largestMultikill = 39; }, GameResults::MEDAL_WAVE_MULTIKILL, false, false},
        {"40 in a chain", [](Stats& w, Stats&) { w.largestMultikill = 40; }, GameResults::MEDAL_WAVE_MULTIKILL, false, true},
        {"9 of 9 coins", [](Stats& w, Stats&) { w.coinsSpawned = w.coinsCollected = 9; }, GameResults::MEDAL_WAVE_COINS, false, false},
        {"9 of 10 coins", [](Stats& w, Stats&) { w.coinsSpawned = 10; w.coinsCollected = 9; }, GameResults::MEDAL_WAVE_COINS, false, true},
        {"17 of 20 hits", [](Stats& w, Stats&) { w.shotsFired = 20; w.shotsImpacted = 17; }, GameResults::MEDAL_WAVE_ACCURACY, false, false},
        {"18 of 20 food", [](Stats& w, Stats&) { w.foodSpawned = 20; w.foodCollected = 18; }, GameResults::MEDAL_WAVE_FOOD, false, true},
        {"kills, mid-planet", [](Stats&, Stats& p) { p.enemiesSpawned = p.enemiesKilled = 50; }, GameResults::MEDAL_PLANET_KILL_RATIO, false, false},
        {"kills, planet end", [](Stats&, Stats& p) { p.enemiesSpawned = p.enemiesKilled = 50; }, GameResults::MEDAL_PLANET_KILL_RATIO, true, true},
        {"a life lost", [](Stats&, Stats& p) { p.livesLost = 1; }, GameResults::MEDAL_PLANET_NO_DEATHS, true, false},
        {"no missiles", [](Stats&, Stats&) {}, GameResults::MEDAL_PLANET_NO_MISSILES, true, true},
        {"satellite fired", [](Stats&, Stats& p) { p.satelliteShotsFired = 1; }, GameResults::MEDAL_PLANET_NO_SATELLITES, true, false},
        {"no power-up fell", [](Stats&, Stats&) {}, GameResults::MEDAL_PLANET_NO_POWERUPS, true, false},
        {"power-ups left", [](Stats&, Stats& p) { p.powerupsSpawned = 3; }, GameResults::MEDAL_PLANET_NO_POWERUPS, true, true},
        {"never the game medals", [](Stats&, Stats&) {}, GameResults::MEDAL_WIN, true, false},
    };
    for (const Case& c : cases) {
        // Fresh statistics for each case. Zeros alone earn the no-missile medal but not the
        // no-power-up one, which needs a power-up to have been spawned.
        Stats wave;
        Stats planet;
        c.set(wave, planet);
        EXPECT_EQ(GameResults::judge(wave, planet, c.newPlanet)[size_t(c.medal)], c.earned) << c.what;
    }
}

class GameResultsTest : public UserFolderFixture {
protected:
    GameResultsTest()
    {
        // A constant time keeps whatever the configuration takes from its clock the same in every
        // run.
        configuration.clock = [] { return int64_t(1700000000); };
        profile.name = u"Ann";
        // Not zero, so that a result booked under difficulty 0 by mistake would be noticed.
        session.difficulty = 1;
    }

    void saveBothKinds()
    {
        for (int kind : {0, 1}) {
            ObjectPacket packet(Packet::KIND_OBJECT);
            // The content is arbitrary; the tests only ask whether a save still exists.
            uint32_t word = 7;
            packet.doRaw32(word);
            // A failed assertion leaves only this helper, and the calling test goes on.
            ASSERT_TRUE(profile.saveSavegamePacket(kind, packet));
        }
    }

    Stats wave;
    Stats planet;
    Stats game;
    MissionTally tally;
    // Members are built in declaration order, so the statistics and the tally must stay above the
    // session that refers to them.
    GameResults::Session session{wave, planet, game, tally};
    ProfileData profile;
    GameConfiguration configuration;
    GameResults results{profile, configuration};
};

TEST_F(GameResultsTest, MedalsGoToTheProfilesDifficultyAndTheTally)
{
    wave.largestMultikill = 45;
    wave.coinsSpawned = wave.coinsCollected = 12;
    // 45 in a chain passes the 40 needed, and 12 of 12 coins passes both coin conditions: two
    // medals.
    EXPECT_EQ(results.checkMedals(session, false, nullptr), 2);
    EXPECT_EQ(profile.getMedalCount(1, GameResults::MEDAL_WAVE_MULTIKILL), 1);
    EXPECT_EQ(profile.getMedalCount(1, GameResults::MEDAL_WAVE_COINS), 1);
    EXPECT_EQ(profile.getMedalCount(0, GameResults::MEDAL_WAVE_COINS), 0);
    EXPECT_EQ(tally.counters[GameResults::MEDAL_WAVE_COINS], 1);
    // At the planet's end its medals come too: nothing lost, no missile or satellite used.
    EXPECT_EQ(results.checkMedals(session, true, nullptr), 5);
    EXPECT_EQ(tally.counters[GameResults::MEDAL_PLANET_NO_DEATHS], 1);
}

TEST_F(GameResultsTest, AGameOverFoldsThePartialWaveKeepsThePlanetSaveAndEntersTheScore)
{
    saveBothKinds();
    session.wave = 57;
    wave.enemiesKilled = 5;
    game.enemiesKilled = 100;
    EXPECT_EQ(results.finalizeGame(session, false, 123456), 0);
    // The unfinished wave is booked under its own difficulty and wave number.
    EXPECT_EQ(profile.getWaveStats(1, 57).enemiesKilled, 5);
    EXPECT_EQ(profile.getWaveStats(1, 57).missionsFlown, 1);
    // The wave's 5 kills are added to the game's 100 before the game goes into the career.
    EXPECT_EQ(profile.careerStats.enemiesKilled, 105);
    EXPECT_EQ(profile.careerStats.missionsCompleted, 0);
    const HighScoreEntry entry = configuration.getHighScore(0);
    EXPECT_EQ(entry.score, 123456);
    // The session counts waves from zero, the score table from one: 57 becomes 58.
    EXPECT_EQ(entry.waveReached, 58);
    EXPECT_EQ(entry.name, u"Ann");
    EXPECT_EQ(profile.savedGameExists[0], 0);
    EXPECT_EQ(profile.savedGameExists[1], 1);
    // The flags and the stored packets are checked separately, as both must agree.
    EXPECT_EQ(profile.loadSavegamePacket(0), nullptr);
    EXPECT_NE(profile.loadSavegamePacket(1), nullptr);
}

TEST_F(GameResultsTest, ACompletedGameKeepsNoSaveAndAnUnrankedOneLeavesTheCareer)
{
    saveBothKinds();
    session.wave = GameResults::kCampaignEnd;
    session.unranked = true;
    wave.enemiesKilled = 5;
    EXPECT_EQ(results.finalizeGame(session, true, 200000), 0);
    // Unlike after a game over, the save of kind 1 goes as well.
    EXPECT_EQ(profile.savedGameExists[0], 0);
    EXPECT_EQ(profile.savedGameExists[1], 0);
    // Being unranked keeps the 5 kills out of the career, but the game's own statistics and the
    // score table below are still updated.
    EXPECT_EQ(profile.careerStats.enemiesKilled, 0);
    EXPECT_EQ(game.missionsCompleted, 1);
    EXPECT_EQ(configuration.getHighScore(0).score, 200000);
}
