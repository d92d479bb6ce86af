#include <gtest/gtest.h>

#include <initializer_list>

#include "appdata/Global.h"
#include "base/PlayerInfoCalls.h"
#include "core/ErrorManager.h"
#include "core/LogThrottle.h"
#include "core/ObjectPacket.h"
#include "player/PlayerObject.h"
#include "support/FatalMessage.h"
#include "support/GameFixture.h"
#include "support/TestResources.h"
#include "support/WaveHeld.h"

class PlayerRecord : public GameFixture {
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        startGame(2);
    }

    std::vector<NetRole*> peers() { return {&serverRole(), &client(0), &client(1)}; }

    // Runs the code on the server's record of player 0 and lets the calls reach the clients.
    void onRecord(const std::function<void(PlayerInfo&)>& code)
    {
        onServer([&] { code(*playerOf(0)); });
        frames(3);
    }

    // Switches the handicaps on for the mission (as it began, or as its saved game fixed them).
    void setHandicaps(std::initializer_list<int32_t> switches)
    {
        for (NetRole* role : peers()) {
            for (int32_t s : switches) {
                controllerOf(*role).missionUnlockables[size_t(s)] = 1;
            }
        }
    }

    // Checks that every peer's copy of player 0's record holds the same numbers as the server's.
    void expectAgreement()
    {
        const PlayerInfo& server = *playerOf(0);
        for (size_t c = 0; c < clients.size(); ++c) {
            const PlayerInfo& copy = *playerOf(0, &client(c));
            EXPECT_EQ(copy.score, server.score);
            EXPECT_EQ(copy.lives, server.lives);
            EXPECT_EQ(copy.food, server.food);
            EXPECT_EQ(copy.missiles, server.missiles);
            EXPECT_EQ(copy.nextExtraLifeScore, server.nextExtraLifeScore);
            EXPECT_EQ(copy.outOfGame, server.outOfGame);
            EXPECT_EQ(copy.killChain, server.killChain);
        }
    }
};

TEST_F(PlayerRecord, SetUpGivesEveryPeerTheSameShipAndTheDifficultysExtraLifeSchedule)
{
    const PlayerInfo& record = *playerOf(0);
    ASSERT_NE(record.getShip(), nullptr);
    EXPECT_EQ(record.lives, PlayerInfo::kStartingLives);
    EXPECT_EQ(record.nextExtraLifeScore, 1000000);
    EXPECT_EQ(record.extraLifeStep, 1000000);
    for (size_t c = 0; c < clients.size(); ++c) {
        const PlayerShip* copy = playerOf(0, &client(c))->getShip();
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->objectUID, record.getShip()->objectUID);
        EXPECT_NE(copy->getWeapon(), nullptr);
    }
    expectAgreement();
}

TEST_F(PlayerRecord, AJoiningPlayerUsesTheSessionsDifficultyAndOneLifeHandicap)
{
    serverController().difficulty = 2;
    serverController().missionUnlockables[unlockables::kOneLife] = 1;
    addPlayer();
    const PlayerInfo& joined = *playerOf(2);
    EXPECT_EQ(joined.lives, 1);
    EXPECT_EQ(joined.nextExtraLifeScore, 10000000);
}

// A set-up beyond the hardest difficulty, or while the role takes no new objects (for the ship), is a failed check
// of the set-up.
TEST_F(PlayerRecord, AFailedSetUpNamesItsCheckAndTheSetUp)
{
    struct Row {
        int32_t difficulty;
        bool registrations;
        const char16_t* statement;
    };
    const Row rows[] = {{3, true, u"GC->difficulty <= 2"}, {2, false, u"THEROLE->bAllowNewObjectRegistations"}};
    for (const Row& row : rows) {
        serverController().difficulty = row.difficulty;
        PlayerInfo fresh;
        std::u16string message;
        onServer([&] {
            THEROLE->bAllowNewObjectRegistations = row.registrations;
            message = fatalMessage([&] { fresh.local_construct(7, 3, u"Dan"); });
            THEROLE->bAllowNewObjectRegistations = true;
        });
        EXPECT_NE(message.find(u"Statement: " + std::u16string(row.statement) +
                               u"\n Function: PlayerInfo::local_construct()"),
                  std::u16string::npos)
            << wideToUtf8(message);
    }
    serverController().difficulty = 0;
}

TEST_F(PlayerRecord, PointsCarryTheHandicapBonusTruncatedTowardZero)
{
    struct Case {
        std::initializer_list<int32_t> handicaps;
        int32_t points;
        int32_t expected;
    };
    const Case cases[] = {
        {{}, 1000, 1000},
        {{unlockables::kOneLife, unlockables::kNoExtraLives, unlockables::kHalveMissiles, unlockables::kNoPowerups},
         1000,
         1500},
        {{unlockables::kHalveMissiles}, 7, 7},
        {{unlockables::kNoPowerups}, -7, -8},
        {{}, 0, 0},
    };
    for (const Case& c : cases) {
        for (NetRole* role : peers()) {
            controllerOf(*role).missionUnlockables.fill(0);
        }
        setHandicaps(c.handicaps);
        const int32_t before = playerOf(0)->score;
        onRecord([&](PlayerInfo& p) { p.addPoints(c.points); });
        EXPECT_EQ(playerOf(0)->score - before, c.expected) << c.points;
        expectAgreement();
    }
}

// A resumed game keeps the handicaps its mission was fixed with, whatever the profile's switches say now.
TEST_F(PlayerRecord, TheHandicapsAreTheMissionsNotTheProfilesAsItStandsNow)
{
    const int32_t handicaps[] = {unlockables::kOneLife, unlockables::kNoExtraLives, unlockables::kHalveMissiles,
                                 unlockables::kNoPowerups};
    struct Case {
        bool profile;
        bool mission;
        int32_t expected;
    };
    for (const Case& c : {Case{true, false, 1000}, Case{false, true, 1500}}) {
        for (NetRole* role : peers()) {
            for (int32_t h : handicaps) {
                controllerOf(*role).unlockables[size_t(h)] = c.profile;
                controllerOf(*role).missionUnlockables[size_t(h)] = c.mission;
            }
        }
        const int32_t before = playerOf(0)->score;
        onRecord([](PlayerInfo& p) { p.addPoints(1000); });
        EXPECT_EQ(playerOf(0)->score - before, c.expected) << c.mission;
        expectAgreement();
    }
    serverController().unlockables.fill(0);
    addPlayer();
    EXPECT_EQ(playerOf(2)->lives, 1) << "the mission's one-life handicap";
}

TEST_F(PlayerRecord, OneLargeAwardGivesEveryExtraLifeItPasses)
{
    onRecord([](PlayerInfo& p) { p.addPoints(2000000); });
    const PlayerInfo& record = *playerOf(0);
    // Two extra lives, each worth 50000 more points; the schedule moved on by two steps.
    EXPECT_EQ(record.lives, PlayerInfo::kStartingLives + 2);
    EXPECT_EQ(record.score, 2100000);
    EXPECT_EQ(record.nextExtraLifeScore, 3000000);
    EXPECT_EQ(serverController().tallyCurrent.counters[MissionTally::kFirstBonus + PlayerInfo::BONUS_EXTRA_LIFE], 2);
    expectAgreement();
}

TEST_F(PlayerRecord, ASchedulePastTheTopOfTheScoresEndsAfterItsLastLives)
{
    onRecord([](PlayerInfo& p) {
        p.setExtraLifeSchedule(INT32_MAX - 10, 1000000);
        p.addPoints(INT32_MAX);
    });
    const PlayerInfo& record = *playerOf(0);
    EXPECT_EQ(record.score, INT32_MAX);
    EXPECT_EQ(record.extraLifeStep, 0);
    EXPECT_EQ(record.lives, PlayerInfo::kStartingLives + 1);
    expectAgreement();
    // A step that each life's own points would pass gives no lives.
    onRecord([](PlayerInfo& p) { p.setExtraLifeSchedule(0, 10); });
    onRecord([](PlayerInfo& p) { p.addPoints(100); });
    EXPECT_EQ(record.lives, PlayerInfo::kStartingLives + 1);
}

TEST_F(PlayerRecord, TheNoExtraLivesHandicapGivesNone)
{
    setHandicaps({unlockables::kNoExtraLives});
    onRecord([](PlayerInfo& p) { p.addPoints(5000000); });
    EXPECT_EQ(playerOf(0)->lives, PlayerInfo::kStartingLives);
    expectAgreement();
}

TEST_F(PlayerRecord, APlayerWithoutLivesIsOutAndKeepsScoreAndLives)
{
    onRecord([](PlayerInfo& p) { p.setLives(0); });
    EXPECT_TRUE(playerOf(0)->outOfGame);
    onRecord([](PlayerInfo& p) {
        p.setLives(3);
        p.addPoints(100);
        p.setMissiles(2);
    });
    EXPECT_EQ(playerOf(0)->lives, 0);
    EXPECT_EQ(playerOf(0)->score, 0);
    // Missiles still work.
    EXPECT_EQ(playerOf(0)->missiles, 2);
    expectAgreement();
}

TEST_F(PlayerRecord, FoodBuysAMissileAtTheThresholdWithoutCarryingOver)
{
    onRecord([](PlayerInfo& p) { p.collectFood(49); });
    EXPECT_EQ(playerOf(0)->missiles, 0);
    onRecord([](PlayerInfo& p) { p.collectFood(p.food + 5); });
    EXPECT_EQ(playerOf(0)->missiles, 1);
    EXPECT_EQ(playerOf(0)->food, 0);
    expectAgreement();
    setHandicaps({unlockables::kHalveMissiles});
    onRecord([](PlayerInfo& p) { p.collectFood(99); });
    EXPECT_EQ(playerOf(0)->missiles, 1);
    onRecord([](PlayerInfo& p) { p.collectFood(100); });
    EXPECT_EQ(playerOf(0)->missiles, 2);
    expectAgreement();
}

TEST_F(PlayerRecord, BonusesAddTheirPointsAndAnUnknownOneIsFatal)
{
    serverController().planet = 2;
    for (size_t c = 0; c < clients.size(); ++c) {
        controllerOf(client(c)).planet = 2;
    }
    struct Case {
        int32_t type;
        int32_t value;
        int32_t points;
    };
    const Case cases[] = {{PlayerInfo::BONUS_PECKING_ORDER, 3, 1500},  {PlayerInfo::BONUS_WEAPON_SWITCH, 4, 5000},
                          {PlayerInfo::BONUS_FIREPOWER, 2, 1200},      {PlayerInfo::BONUS_CLEAN_SWEEP, 2, 300},
                          {PlayerInfo::BONUS_EARLY_BIRD, 0, 3000},     {PlayerInfo::BONUS_CHARITY, 9, 0},
                          {PlayerInfo::BONUS_MEDALS, 2, 0}};
    for (const Case& c : cases) {
        const int32_t before = playerOf(0)->score;
        onRecord([&](PlayerInfo& p) { p.giveBonus(c.type, c.value); });
        EXPECT_EQ(playerOf(0)->score - before, c.points) << c.type;
        EXPECT_EQ(serverController().tallyCurrent.counters[size_t(MissionTally::kFirstBonus + c.type)], 1) << c.type;
    }
    expectAgreement();
    FatalErrorTrap trap;
    onServer([&] { EXPECT_THROW(playerOf(0)->giveBonus(PlayerInfo::BONUS_COUNT, 0), FatalError); });
}

TEST_F(PlayerRecord, FourKillsInsideTheWindowAreAMultiKillThreeAreNot)
{
    for (int32_t kills : {3, 4}) {
        const int32_t before = playerOf(0)->score;
        for (NetRole* role : peers()) {
            as(*role, [&] {
                for (int32_t k = 0; k < kills; ++k) {
                    playerOf(0, role)->registerKill();
                }
            });
        }
        frames(30);
        EXPECT_EQ(playerOf(0)->killChain, kills);
        // The window closes a second after the last kill.
        frames(40);
        EXPECT_EQ(playerOf(0)->score - before, kills == 4 ? 400 : 0) << kills;
        EXPECT_EQ(serverController().waveStats.largestMultikill, kills);
        expectAgreement();
    }
}

TEST_F(PlayerRecord, AMissileFiredInTheWaveRulesOutMultiKills)
{
    serverController().waveStats.missilesUsed = 1;
    for (NetRole* role : peers()) {
        as(*role, [&] {
            for (int k = 0; k < 6; ++k) {
                playerOf(0, role)->registerKill();
            }
        });
    }
    frames(70);
    EXPECT_EQ(playerOf(0)->score, 0);
    EXPECT_EQ(serverController().waveStats.largestMultikill, 0);
    EXPECT_EQ(playerOf(0)->killChain, 0);
    expectAgreement();
}

TEST_F(PlayerRecord, TheFirstKillOfAWaveBeforeFiveSecondsIsAnEarlyBird)
{
    WaveHeld wave;
    serverController().currentWave.set(&wave);
    for (double elapsed : {4.9, 5.0}) {
        GameController& controller = serverController();
        controller.state = GameController::STATE_WAVE_IN_PROGRESS;
        controller.timeInState = elapsed;
        controller.waveStats.enemiesKilled = 0;
        const int32_t before = playerOf(0)->score;
        onRecord([](PlayerInfo& p) { p.registerKill(); });
        EXPECT_EQ(playerOf(0)->score - before, elapsed < 5.0 ? 1000 : 0) << elapsed;
        // A later kill of the same wave is no early bird.
        controller.waveStats.enemiesKilled = 1;
        onRecord([](PlayerInfo& p) { p.registerKill(); });
        EXPECT_EQ(playerOf(0)->score - before, elapsed < 5.0 ? 1000 : 0) << elapsed;
    }
}

// Player records whose chat is listed with the message beep on every client.
class PlayerChat : public PlayerRecord {
protected:
    void SetUp() override
    {
        PlayerRecord::SetUp();
        static constexpr std::u16string_view kBeep[] = {u"messageBeep"};
        declareTestResources(folder.path, kBeep);
    }

    void TearDown() override
    {
        clients.clear();
        server.reset();
        dropTestGlobal();
        PlayerRecord::TearDown();
    }
};

TEST_F(PlayerChat, ChatReachesEveryPeerCutToItsLength)
{
    const std::u16string longLine(60, u'x');
    const struct {
        std::u16string typed;
        std::u16string listed;
    } cases[] = {
        {u"hello {all} | 100%", u"Ann: hello {all} | 100%"},
        {u"\u0161\u010D\u0159 \u00E4\u00F6\u00FC `\u043F\u0440\u0438\u0432\u0435\u0442`",
         u"Ann: \u0161\u010D\u0159 \u00E4\u00F6\u00FC `\u043F\u0440\u0438\u0432\u0435\u0442`"},
        {longLine, u"Ann: " + longLine.substr(0, PlayerInfo::kMaxChatLength)},
        // The chat line sends no empty line, but one that comes is listed like any other.
        {u"", u"Ann: "},
    };
    for (const auto& c : cases) {
        onClient([&] { playerOf(0, &client(0))->sendChatMessage(c.typed); }, 0);
        frames(4);
        for (size_t i = 0; i < clients.size(); ++i) {
            const std::vector<std::u16string>& listed = rootOf(client(i)).systemMessages;
            ASSERT_FALSE(listed.empty()) << i;
            EXPECT_EQ(listed.back(), c.listed) << i;
        }
    }
}

TEST_F(PlayerChat, AJoiningNameReachesEveryPeerAsTypedWithoutControlColourOrIconCodes)
{
    struct Case {
        std::u16string sent;
        std::u16string shown;
    };
    // A name the name entry could produce passes as sent, letters of every language included (one beyond U+FFFF
    // too); colour, icon and control codes do not.
    const Case cases[] = {
        {u"Zed {7}|_ !~` H\u00E9l\u00E8ne \u0141u\u0416\U0001F680",
         u"Zed {7}|_ !~` H\u00E9l\u00E8ne \u0141u\u0416\U0001F680"},
        {u"\u001E{ff0000}Eve\u0002\n\u00E9~`", u"?{ff0000}Eve??\u00E9~`"},
    };
    for (const Case& c : cases) {
        addPlayer(c.sent);
    }
    for (size_t i = 0; i < std::size(cases); ++i) {
        const size_t player = i + 2;
        onClient([&] { playerOf(player, &client(player))->sendChatMessage(u"hi"); }, player);
        frames(4);
        for (NetRole* role : GameFixture::peers()) {
            EXPECT_EQ(playerOf(player, role)->name, cases[i].shown);
        }
        // The chat line that carries the name, as every client lists it.
        for (size_t k = 0; k < clients.size(); ++k) {
            const std::vector<std::u16string>& listed = rootOf(client(k)).systemMessages;
            ASSERT_FALSE(listed.empty()) << k;
            EXPECT_EQ(listed.back(), cases[i].shown + u": hi") << k;
        }
    }
}

// Two joining names that differ only in codes the name entry could not produce stay apart once cleaned.
TEST_F(PlayerChat, JoiningNamesThatCleanToTheSameNameStayApart)
{
    addPlayer(u"Bob\u0001");
    addPlayer(u"Bob\u0002");
    for (NetRole* role : GameFixture::peers()) {
        EXPECT_EQ(playerOf(2, role)->name, u"Bob?");
        EXPECT_EQ(playerOf(3, role)->name, u"Bob?-1");
    }
}

// A chat line holds line and paragraph separators, controls of the writing direction and a byte-order mark, which a
// player may paste: the host's log has it on one line as it was written, those characters as escapes, and every
// client lists it as it was sent.
TEST_F(PlayerChat, AChatLineWithLineSeparatorsTakesOneLineOfTheLog)
{
    const std::u16string line = u"one\u2028two\u2029three\u202eruof\u2066\ufeff";
    onClient([&] { RPCPlayerInfoSendChatMessage(playerOf(0, &client(0)), line).invoke(); }, 0);
    frames(4);
    EXPECT_EQ(rootOf(client(1)).systemMessages.back(), u"Ann: " + line);
    const std::string log = readFile(std::filesystem::path(wideToUtf8(userDataFolder())) / "ZVKGrimtidedemo.log");
    EXPECT_NE(log.find("Chat message: one\\u2028two\\u2029three\\u202eruof\\u2066\\ufeff\r\n"), std::string::npos)
        << log;
    EXPECT_EQ(log.find(wideToUtf8(line)), std::string::npos) << log;
}

// A joining name that holds separators, writing-direction controls or direction marks comes to the host's log on one
// line too, as written; a chat line the host refuses leaves no line.
TEST_F(PlayerChat, AJoiningNameWithLineSeparatorsTakesOneLineOfTheLog)
{
    addPlayer(u"Eve\u2028Mal\u202elo\u200fr\u061cy\u200e");
    onServer([&] { playerOf(2)->local_sendChatMessage(u"\u001E"); });
    const std::string log = readFile(std::filesystem::path(wideToUtf8(userDataFolder())) / "ZVKGrimtidedemo.log");
    const std::string written = "Eve\\u2028Mal\\u202elo\\u200fr\\u061cy\\u200e";
    EXPECT_NE(log.find("Player '" + written + "' joined.\r\n"), std::string::npos) << log;
    EXPECT_EQ(log.find("Refused a chat message"), std::string::npos) << log;
    for (const char* raw : {"\xE2\x80\xA8", "\xE2\x80\xAE", "\xE2\x80\x8F", "\xD8\x9C", "\xE2\x80\x8E"}) {
        EXPECT_EQ(log.find(raw), std::string::npos) << log;
    }
}

// A joined player's client that chats every frame (and sends lines no player could type) gets no more than a few
// lines a minute in the host's log, then their count; every chat line is still listed on every client.
TEST_F(PlayerChat, AFloodOfChatIsLoggedAFewLinesAMinuteForEachKindAndStillListed)
{
    constexpr int kSent = 12;
    const size_t listedBefore = rootOf(client(1)).systemMessages.size();
    for (int i = 0; i < kSent; ++i) {
        onClient(
            [&] {
                RPCPlayerInfoSendChatMessage(playerOf(0, &client(0)), u"flood").invoke();
                RPCPlayerInfoSendChatMessage(playerOf(0, &client(0)), u"\u0001").invoke();
            },
            0);
        frame();
    }
    frames(4);
    EXPECT_EQ(rootOf(client(1)).systemMessages.size(), listedBefore + kSent);
    const auto logCount = [&](const std::string& text) {
        const std::string log = readFile(std::filesystem::path(wideToUtf8(userDataFolder())) / "ZVKGrimtidedemo.log");
        size_t count = 0;
        for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1)) {
            ++count;
        }
        return count;
    };
    const size_t limit = loglimits::kLinesOfAKind;
    EXPECT_EQ(logCount("Chat message: flood"), limit);
    EXPECT_EQ(logCount("Refused a chat message"), 0u) << "a refused line is dropped without a word";
    frames(int(loglimits::kWindowSeconds / kStep) + 2);
    EXPECT_EQ(logCount("... and " + std::to_string(kSent - int(limit)) + " more chat messages from "), 1u);
}

TEST_F(PlayerChat, ChatThatNoPlayerCouldTypeOrThatSpeaksForAnotherIsRefused)
{
    // Sent as a hostile client would, around the checks of the record's own sending call.
    const auto sendRaw = [&](size_t sender, size_t record, const std::u16string& text) {
        onClient([&] { RPCPlayerInfoSendChatMessage(playerOf(record, &client(sender)), text).invoke(); }, sender);
        frames(4);
    };
    const struct {
        size_t sender;
        size_t record;
        std::u16string text;
    } refused[] = {
        {0, 0, u"\u001E{ff0000}red"},
        {0, 0, u"tab\there"},
        {0, 0, u"caf\uFFFD"},
        {1, 0, u"I am Ann"},
    };
    const size_t listedBefore = rootOf(client(1)).systemMessages.size();
    for (const auto& r : refused) {
        sendRaw(r.sender, r.record, r.text);
        EXPECT_EQ(rootOf(client(1)).systemMessages.size(), listedBefore) << wideToUtf8(r.text);
    }
    // Ann is still in the game and her chat still goes through (Bob, who spoke for her, was sent away).
    sendRaw(0, 0, u"still here");
    ASSERT_FALSE(rootOf(client(0)).systemMessages.empty());
    EXPECT_EQ(rootOf(client(0)).systemMessages.back(), u"Ann: still here");
    // A line longer than a chat line may be does not read as the call's text at all: the host sends Ann away too,
    // and shows no part of it.
    const std::u16string tooLong(PlayerInfo::kMaxChatLength + 1, u'x');
    sendRaw(0, 0, tooLong);
    EXPECT_EQ(serverRole().getNodeCount(), 0);
    for (const std::u16string& line : rootOf(serverRole()).systemMessages) {
        EXPECT_EQ(line.find(u"xxxx"), std::u16string::npos) << wideToUtf8(line);
    }
}

TEST_F(PlayerRecord, ALateJoinerGetsTheWholeRecord)
{
    onRecord([](PlayerInfo& p) {
        p.addPoints(1234);
        p.collectFood(20);
        p.setMissiles(3);
        p.setLives(2);
    });
    addPlayer();
    expectAgreement();
    EXPECT_EQ(playerOf(0, &client(2))->extraLifeStep, playerOf(0)->extraLifeStep);
    EXPECT_EQ(playerOf(0, &client(2))->getShip()->objectUID, playerOf(0)->getShip()->objectUID);
}

// --- Input ------------------------------------------------------------------------------------------------------

class PlayerInput : public PlayerRecord {
protected:
    // Sends an input message from player `index`'s client for its own record.
    void send(size_t index, const V3& target, bool fire, int32_t key = 0)
    {
        onClient([&] { playerOf(index, &client(index))->sendInput(V3(), target, fire, false, false, key, 0); },
                 index);
    }
    // The client sends at the end of its tick; the server reads the message in the next frame.
    void deliver() { frames(2); }
};

TEST_F(PlayerInput, ButtonEdgesAndKeysLastTheFrameTheirMessageArrives)
{
    send(0, V3(10, 20, 0), true, 5);
    deliver();
    const PlayerInfo& record = *playerOf(0);
    EXPECT_EQ(record.buttons[PlayerInfo::BUTTON_FIRE].held, 1);
    EXPECT_EQ(record.buttons[PlayerInfo::BUTTON_FIRE].pressed, 1);
    EXPECT_EQ(record.inputKey, 5);
    EXPECT_EQ(record.inputTarget, V3(10, 20, 0));
    frame();
    EXPECT_EQ(record.buttons[PlayerInfo::BUTTON_FIRE].held, 1);
    EXPECT_EQ(record.buttons[PlayerInfo::BUTTON_FIRE].pressed, 0);
    EXPECT_EQ(record.inputKey, 0);
    send(0, V3(10, 20, 0), false);
    deliver();
    EXPECT_EQ(record.buttons[PlayerInfo::BUTTON_FIRE].released, 1);
    EXPECT_TRUE(record.targetStill);
    frame();
    EXPECT_EQ(record.buttons[PlayerInfo::BUTTON_FIRE].released, 0);
}

TEST_F(PlayerInput, TwoMessagesInOneFrameKeepTheFirstKeyAndTheEdgesOfBoth)
{
    send(0, V3(), true, 0);
    send(0, V3(), false, 7);
    deliver();
    const PlayerInfo& record = *playerOf(0);
    // The second message's key counts because the first carried none; its release undoes a press never seen.
    EXPECT_EQ(record.inputKey, 7);
    EXPECT_EQ(record.buttons[PlayerInfo::BUTTON_FIRE].held, 0);
    EXPECT_EQ(record.buttons[PlayerInfo::BUTTON_FIRE].released, 0);
    send(0, V3(), true, 3);
    send(0, V3(), true, 4);
    deliver();
    EXPECT_EQ(record.inputKey, 3);
    EXPECT_EQ(record.buttons[PlayerInfo::BUTTON_FIRE].pressed, 1);
}

TEST_F(PlayerInput, AClientCannotSteerAnotherPlayersRecord)
{
    onClient([&] { playerOf(0, &client(1))->sendInput(V3(), V3(50, 50, 0), true, false, false, 1, 0); }, 1);
    frames(3);
    const PlayerInfo& record = *playerOf(0);
    EXPECT_EQ(record.inputTarget, V3());
    EXPECT_EQ(record.buttons[PlayerInfo::BUTTON_FIRE].held, 0);
}

TEST_F(PlayerInput, AFarOffTargetIsStoredAsItCameForTheShipToClampWhereItFlies)
{
    const V3 farOff(20000, -20000, 0);
    send(0, farOff, false);
    deliver();
    EXPECT_EQ(playerOf(0)->inputTarget, farOff);
    EXPECT_FALSE(playerOf(0)->targetStill);
    // Still against the target as it came, not against the place the ship can reach.
    send(0, serverController().keptInPlay(farOff), false);
    deliver();
    EXPECT_FALSE(playerOf(0)->targetStill);
    send(0, serverController().keptInPlay(farOff), false);
    deliver();
    EXPECT_TRUE(playerOf(0)->targetStill);
}

// --- Saved games ------------------------------------------------------------------------------------------------

namespace {

}  // namespace

class PlayerSavedGame : public PlayerRecord {
protected:
    void SetUp() override
    {
        PlayerRecord::SetUp();
        global = new TestGlobal;
    }
    void TearDown() override
    {
        clients.clear();
        server.reset();
        delete global;
        global = nullptr;
        PlayerRecord::TearDown();
    }

    // Player 0's part of a saved game of the kind.
    std::unique_ptr<ObjectPacket> save(int32_t kind)
    {
        auto packet = std::make_unique<ObjectPacket>(Packet::KIND_OBJECT);
        onServer([&] { playerOf(0)->serializeSavedGame(kind, *packet); });
        packet->rewindToRead();
        return packet;
    }
    // Reads the part back into a fresh record and makes the change read, as the server resumes a saved game.
    void resume(int32_t kind, ObjectPacket& packet, PlayerInfo& into)
    {
        onServer([&] {
            const std::function<void()> change = into.serializeSavedGame(kind, packet);
            ASSERT_TRUE(change);
            change();
        });
        EXPECT_FALSE(packet.failed());
    }
};

TEST_F(PlayerSavedGame, AWaveSaveKeepsThePlayersNumbersAndNeverMoreLivesThanTheProfileKnows)
{
    onRecord([](PlayerInfo& p) {
        p.addPoints(4321);
        p.collectFood(30);
        p.setMissiles(4);
        p.setLives(9);
    });
    ProfileData& profile = global->profileManager.getCurrentProfile();
    EXPECT_EQ(profile.savedLives, 9) << "each change of the solo lives is recorded in the profile";
    std::unique_ptr<ObjectPacket> saved = save(0);
    std::unique_ptr<ObjectPacket> savedAgain = save(0);
    PlayerInfo resumed;
    resume(0, *saved, resumed);
    EXPECT_EQ(resumed.score, 4321);
    EXPECT_EQ(resumed.food, 30);
    EXPECT_EQ(resumed.missiles, 4);
    EXPECT_EQ(resumed.lives, 9);
    EXPECT_EQ(resumed.nextExtraLifeScore, 1000000);
    // Lives lost after the save and before the player quits stay lost: the file says 9 lives while the profile
    // recorded 3, and the game resumes with 3.
    onRecord([](PlayerInfo& p) { p.setLives(3); });
    EXPECT_EQ(profile.savedLives, 3);
    PlayerInfo lowered;
    resume(0, *savedAgain, lowered);
    EXPECT_EQ(lowered.lives, 3);
    EXPECT_EQ(lowered.score, 4321) << "the rest of the saved moment stands";
}

TEST_F(PlayerSavedGame, APlanetSaveKeepsOnlyTheMissiles)
{
    onRecord([](PlayerInfo& p) {
        p.addPoints(4321);
        p.setMissiles(2);
    });
    PlayerInfo resumed;
    resume(1, *save(1), resumed);
    EXPECT_EQ(resumed.missiles, 2);
    EXPECT_EQ(resumed.score, 0);
    EXPECT_EQ(resumed.lives, PlayerInfo::kStartingLives);
}

TEST_F(PlayerInput, TheServerSharesThePointerAndThePingWithEveryPeer)
{
    onClient([&] { playerOf(0, &client(0))->sendInput(V3(30, 40, 0), V3(), false, false, false, 0, 0); }, 0);
    frames(25);
    for (NetRole* role : peers()) {
        const PlayerInfo& copy = *playerOf(0, role);
        EXPECT_EQ(copy.sharedPointer, V3(30, 40, 0));
        EXPECT_GT(copy.ping, 0.0f);
    }
}
