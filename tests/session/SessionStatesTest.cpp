#include "support/SessionFixture.h"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "appdata/Global.h"
#include "base/SessionTexts.h"
#include "base/Weapon.h"
#include "core/ObjectPacket.h"
#include "core/RandomSeed.h"
#include "core/ResourceManager.h"
#include "core/SystemUtils.h"
#include "effects/LoopedSoundHolder.h"
#include "language/TextMarkup.h"
#include "media/Sound.h"
#include "media/SoundChannel.h"
#include "media/VyrAudio.h"
#include "media/VyrInput.h"
#include "player/PlayerObject.h"
#include "scene/BlenderCamera.h"
#include "support/DiskFull.h"
#include "support/FatalMessage.h"
#include "support/TempFolder.h"
#include "support/TestHooksOn.h"
#include "support/TestResources.h"
#include "support/TestWave.h"
#include "waves/PlanetData.h"
#include "waves/Wave.h"

namespace {

using Session = SessionFixture;
using S = GameController::State;

TEST_F(Session, APlanetOpensWithItsChapterTitleAndFliesTheTestWave)
{
    const TestHooksOn hooks;
    startGame(1);
    ASSERT_TRUE(runToState(S::STATE_CHAPTER_TITLE));
    frames(2);
    EXPECT_EQ(shownOn(1), formatText(TXT_CHAPTERX, 1));
    EXPECT_EQ(shownOn(2), sessionText(TXT_PLANETNAME0));

    ASSERT_TRUE(runToState(S::STATE_WAVE_IN_PROGRESS));
    EXPECT_EQ(shownOn(1), formatText(TXT_WAVEX, 1));
    // The wave was built on every peer under the same ids.
    EXPECT_EQ(serverController().enemyGroup->countChildren(), TestWave::kEnemies);
    EXPECT_EQ(controllerOf(client()).enemyGroup->countChildren(), TestWave::kEnemies);
    EXPECT_EQ(copyOn(client(), serverController().getCurrentWave()), controllerOf(client()).getCurrentWave());

    // While enemies fly, the wave goes on.
    frames(120);
    EXPECT_EQ(serverController().state, S::STATE_WAVE_IN_PROGRESS);

    clearEnemies();
    ASSERT_TRUE(runToState(S::STATE_WAVE_SETUP));
    EXPECT_EQ(serverController().wave, 1);
    EXPECT_EQ(controllerOf(client()).wave, 1);
    // A server and its client in one program: every peer plays the states and tells of the new wave, the
    // side that shows the game (in a test run) of the wave's start and end.
    const std::string log = logText();
    for (const char* line : {"Wave 0 begins: ", "Wave 0 complete: "}) {
        EXPECT_EQ(countOccurrences(log, line), 1u) << line;
    }
    EXPECT_EQ(countOccurrences(log, "Wave is now 1"), 2u);
    EXPECT_NE(log.find("Saving progress: WAVE (1)"), std::string::npos);
    EXPECT_EQ(global->profileManager.getCurrentProfile().savedGameExists[0], 1);
}

// A wave in play whose wave object is gone is a broken session: the host stops with a fatal error rather than
// waiting for ever.
TEST_F(Session, AWaveInPlayWithoutItsWaveObjectIsAFatalError)
{
    startGame(1);
    ASSERT_TRUE(runToState(S::STATE_WAVE_IN_PROGRESS));
    VyrBase* wave = serverController().getCurrentWave();
    serverController().currentWave.set(nullptr);
    const std::u16string message = fatalMessage([&] { frames(1); });
    serverController().currentWave.set(wave);
    EXPECT_NE(message.find(u"currentWave != NULL"), std::u16string::npos) << wideToUtf8(message);
}

// The fire and missile tips name the mouse button the player set for the action, then the key.
TEST_F(Session, TheFireAndMissileTipsNameTheMouseButtonThenTheKey)
{
    constexpr int32_t kLeftCtrl = 29;
    constexpr int32_t kSpace = 57;
    GameConfiguration& config = global->gameConfiguration;
    config.set(GameConfiguration::Option::Tutorial, 1);
    config.setMouseButton(GameConfiguration::MouseAction::Fire, 2);
    config.setKey(0, GameConfiguration::Control::Fire, kLeftCtrl);
    config.setMouseButton(GameConfiguration::MouseAction::Missile, 1);
    config.setKey(0, GameConfiguration::Control::Missile, kSpace);
    vyr->pInput->inputMode = 1;
    startGame(1);
    ASSERT_TRUE(runToState(S::STATE_CHAPTER_TITLE));
    frames(2);
    EXPECT_EQ(shownOn(9), u"Press " HIGHLIGHT u"Middle-click" PLAIN u" or " HIGHLIGHT u"Ctrl" PLAIN u" to open fire.");
    const std::u16string missileTip =
        u"Tip: Collect food items to earn missiles.|"
        u"Launch missiles with " HIGHLIGHT u"Right-click" PLAIN u" or " HIGHLIGHT u"Space" PLAIN u".";
    EXPECT_EQ(PlanetData::getTip(1), missileTip);
}

TEST_F(Session, ALocalGameOfTwoPlayersGoesOnWithoutSavingProgress)
{
    startGame(2);
    ASSERT_TRUE(runToState(S::STATE_WAVE_IN_PROGRESS));
    onServer([&] { serverController().setWave(9); });
    clearEnemies();
    ASSERT_TRUE(runToState(S::STATE_DEPARTURE));
    EXPECT_EQ(global->profileManager.getCurrentProfile().savedGameExists, (std::array<uint8_t, 2>{0, 0}));
}

// From the wave in progress at the given place, the states the session goes through once the wave is over.
struct SessionRoad {
    int32_t wave;
    std::vector<int32_t> states;
};

TEST_F(Session, EachKindOfWaveEndTakesItsRoad)
{
    const SessionRoad roads[] = {
        // An ordinary wave: results, then the next wave.
        {3, {S::STATE_WAVE_IN_PROGRESS, S::STATE_WAVE_COMPLETE, S::STATE_WAVE_RESULTS, S::STATE_WAVE_SETUP}},
        // The tenth wave of a planet: planet clear, results, departure through hyperspace and the next planet.
        {9,
         {S::STATE_WAVE_IN_PROGRESS, S::STATE_WAVE_COMPLETE, S::STATE_PLANET_CLEAR, S::STATE_WAVE_RESULTS,
          S::STATE_DEPARTURE, S::STATE_DEPARTURE_FADE, S::STATE_PLANET_SETUP}},
        // The last wave of the campaign: results, the campaign's end, and the end of the session.
        {119,
         {S::STATE_WAVE_IN_PROGRESS, S::STATE_WAVE_COMPLETE, S::STATE_WAVE_RESULTS, S::STATE_CAMPAIGN_COMPLETE,
          S::STATE_ENDING, S::STATE_END}},
    };
    for (const SessionRoad& road : roads) {
        SCOPED_TRACE(road.wave);
        global->profileManager.getCurrentProfile().savedGameExists = {};
        startGame(1);
        ASSERT_TRUE(runToState(S::STATE_WAVE_IN_PROGRESS));
        onServer([&] { serverController().setWave(road.wave); });
        clearEnemies();
        EXPECT_EQ(statesUntil(road.states.back()), road.states);
        endGame();
    }
}

TEST_F(Session, TheTenthWaveOfAPlanetLeadsThroughHyperspaceToTheNextPlanet)
{
    startGame(1);
    ASSERT_TRUE(runToState(S::STATE_WAVE_IN_PROGRESS));
    onServer([&] { serverController().setWave(9); });
    clearEnemies();
    ASSERT_TRUE(runToState(S::STATE_PLANET_CLEAR));
    frames(2);
    EXPECT_EQ(shownOn(2), sessionText(TXT_WAVESYSTEMCLEAR));
    ASSERT_TRUE(runToState(S::STATE_DEPARTURE));
    EXPECT_NE(logText().find("Saving progress: PLANET (10)"), std::string::npos);
    // The flight through hyperspace takes seven seconds before the screen fades, a plain one five.
    int departureFrames = 0;
    ASSERT_TRUE(runUntil([&] { return ++departureFrames, serverController().state == S::STATE_DEPARTURE_FADE; }, 600));
    EXPECT_NEAR(departureFrames * kStep, 7.0, 0.1);
    ASSERT_TRUE(runToState(S::STATE_CHAPTER_TITLE, 4000));
    frames(2);
    EXPECT_EQ(controllerOf(client()).planet, 1);
    EXPECT_EQ(shownOn(1), formatText(TXT_CHAPTERX, 2));
}

TEST_F(Session, WhenEveryPlayerIsOutTheGameIsOver)
{
    startGame(1);
    ASSERT_TRUE(runToState(S::STATE_WAVE_IN_PROGRESS));
    const size_t savesBefore = countOccurrences(logText(), "Saving.");
    onServer([&] { playerOf(0)->outOfGame = true; });
    const std::vector<int32_t> road = {S::STATE_WAVE_IN_PROGRESS, S::STATE_GAME_OVER, S::STATE_GAME_OVER_MESSAGE,
                                       S::STATE_END_FADE, S::STATE_END};
    EXPECT_EQ(statesUntil(S::STATE_END), road);
    EXPECT_EQ(serverRole().quitReason, NetRole::QUIT_GAME_OVER);
    const std::string log = logText();
    EXPECT_EQ(countOccurrences(log, "Finalizing game."), 2u);
    // The game's figures and score are written to their files at once.
    EXPECT_EQ(countOccurrences(log, "Saving."), savesBefore + 1);
}

TEST_F(Session, ASavedGameResumesAtItsChapterTitleWithThePlayersState)
{
    startGame(1);
    ASSERT_TRUE(runToState(S::STATE_WAVE_IN_PROGRESS));
    onServer([&] { playerOf(0)->addPoints(1234); });
    clearEnemies();
    ASSERT_TRUE(runToState(S::STATE_WAVE_SETUP));
    endGame();

    startGame(1);
    EXPECT_NE(logText().find("MyRootObject::start(): Found savegame type 0. "), std::string::npos);
    EXPECT_EQ(rootOf(serverRole()).countPlayers(), 1);
    EXPECT_EQ(playerOf(0)->score, 1234);
    EXPECT_EQ(playerOf(0)->playerId, 0);
    EXPECT_EQ(playerOf(0, &client())->score, 1234);
    EXPECT_TRUE(serverController().resumedFromSave);
    // The planet's set-up and arrival are skipped: the session enters at the chapter title.
    const std::vector<int32_t> road = statesUntil(S::STATE_WAVE_SETUP);
    EXPECT_LE(road.front(), int32_t(S::STATE_CHAPTER_TITLE));
    EXPECT_TRUE(std::find(road.begin(), road.end(), S::STATE_PLANET_SETUP) == road.end());
    EXPECT_TRUE(std::find(road.begin(), road.end(), S::STATE_ARRIVAL) == road.end());
    EXPECT_EQ(serverController().wave, 1);
    EXPECT_EQ(controllerOf(client()).wave, 1);
}

TEST_F(Session, AWeaponLevelAboveTheSavedCapIsSavedAsTheCapAndResumes)
{
    startGame(1);
    ASSERT_TRUE(runToState(S::STATE_WAVE_IN_PROGRESS));
    onServer([&] { playerOf(0)->getShip()->getWeapon()->setPowerLevel(PlayerObject::kMostSavedLevel + 1); });
    clearEnemies();
    ASSERT_TRUE(runToState(S::STATE_WAVE_SETUP));
    endGame();

    startGame(1);
    EXPECT_TRUE(serverController().resumedFromSave);
    ASSERT_TRUE(runToState(S::STATE_WAVE_SETUP));
    EXPECT_EQ(playerOf(0)->getShip()->getWeapon()->getPowerLevel(), PlayerObject::kMostSavedLevel);
}

// A resumed game is flown under the handicaps and the difficulty it was saved with, whatever the profile says now:
// the lives and the extra-life step it starts with, the points, the extra lives, the missiles and the power-ups.
TEST_F(Session, AResumedGameFollowsTheHandicapsAndDifficultyItWasSavedWith)
{
    ProfileData& profile = global->profileManager.getCurrentProfile();
    const auto setSwitches = [&](bool handicaps, int32_t difficulty) {
        for (int32_t h : {unlockables::kOneLife, unlockables::kNoExtraLives, unlockables::kHalveMissiles,
                          unlockables::kNoPowerups}) {
            profile.unlockableSwitch[size_t(h)] = handicaps;
        }
        profile.difficulty = difficulty;
    };
    const struct {
        int32_t kind;
        bool handicapped;
    } cases[] = {
        {GameController::SAVE_PLANET, true},
        {GameController::SAVE_PLANET, false},
        {GameController::SAVE_WAVE, true},
        {GameController::SAVE_WAVE, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind * 10 + c.handicapped);
        setSwitches(c.handicapped, c.handicapped ? 2 : 0);
        // A new game, not the previous case's saved one.
        profile.savedGameExists.fill(0);
        startGame(1);
        onServer([&] {
            ObjectPacket packet(Packet::KIND_OBJECT);
            serverController().serializeSavedGame(c.kind, packet);
            playerOf(0)->serializeSavedGame(c.kind, packet);
            ASSERT_TRUE(profile.saveSavegamePacket(c.kind, packet));
        });
        endGame();
        // The switches are turned the other way in the career screen before the game is resumed.
        setSwitches(!c.handicapped, c.handicapped ? 0 : 2);
        startGame(1);
        ASSERT_TRUE(serverController().resumedFromSave);
        PlayerInfo& player = *playerOf(0);
        EXPECT_EQ(player.lives, c.handicapped ? 1 : PlayerInfo::kStartingLives);
        EXPECT_EQ(playerOf(0, &client())->lives, player.lives);
        EXPECT_EQ(player.extraLifeStep, c.handicapped ? 10'000'000 : 1'000'000);
        EXPECT_EQ(serverController().isMissionUnlocked(unlockables::kNoPowerups), c.handicapped);
        const int32_t missiles = player.missiles;
        onServer([&] {
            player.collectFood(PlayerInfo::kFoodPerMissile);
            player.addPoints(1000);
        });
        EXPECT_EQ(player.missiles, missiles + (c.handicapped ? 0 : 1));
        EXPECT_EQ(player.score, c.handicapped ? 1500 : 1000);
        onServer([&] { player.addPoints(10'000'000); });
        if (c.handicapped) {
            EXPECT_EQ(player.lives, 1);
        } else {
            EXPECT_GT(player.lives, PlayerInfo::kStartingLives);
        }
        endGame();
    }
}

// A saved game whose digest is right but whose contents are not: the session part, then what follows it.
struct DamagedSavedGame {
    const char* what;
    std::function<void(ObjectPacket&)> write;
};

TEST_F(Session, ADamagedSavedGameIsRefusedAndANewGameBegins)
{
    const auto sessionPart = [](ObjectPacket& p, int32_t wave) {
        int32_t planet = wave / 10;
        int32_t inPlanet = wave % 10;
        int32_t difficulty = 0;
        p.doPackedInt(wave);
        p.doPackedInt(planet);
        p.doPackedInt(inPlanet);
        p.doPackedInt(difficulty);
    };
    const DamagedSavedGame saves[] = {
        {"a wave beyond the campaign", [&](ObjectPacket& p) { sessionPart(p, 500); }},
        {"a session part cut short", [&](ObjectPacket& p) { sessionPart(p, 5); }},
        {"bytes after the player part",
         [&](ObjectPacket& p) {
             GameController controller;
             controller.local_setWave(0);
             controller.serializeSavedGame(0, p);
             PlayerInfo player;
             player.serializeSavedGame(0, p);
             uint32_t extra = 7;
             p.doRaw32(extra);
         }},
    };
    // Refused, each is kept aside, so that the next save does not destroy it (a save of another build).
    const std::filesystem::path file = nativePath(global->profileManager.getCurrentProfile().getSavegameFile(0));
    for (const DamagedSavedGame& save : saves) {
        SCOPED_TRACE(save.what);
        ObjectPacket packet(Packet::KIND_OBJECT);
        save.write(packet);
        ASSERT_TRUE(global->profileManager.getCurrentProfile().saveSavegamePacket(0, packet));
        startGame(1);
        EXPECT_TRUE(std::filesystem::is_regular_file(file.string() + ".damaged"));
        std::filesystem::remove(file.string() + ".damaged");
        EXPECT_FALSE(serverController().resumedFromSave);
        EXPECT_EQ(serverController().wave, 0);
        EXPECT_EQ(rootOf(serverRole()).countPlayers(), 1);
        EXPECT_EQ(playerOf(0)->playerId, 0);
        EXPECT_TRUE(runToState(S::STATE_CHAPTER_TITLE));
        endGame();
    }
}

TEST_F(Session, ARefusedSavedGameLeavesTheProfileAsItWas)
{
    ProfileData& profile = global->profileManager.getCurrentProfile();
    profile.highestPlanet = 2;
    profile.savedWeaponLevel = 3;
    // The new game that begins instead follows the profile's switches and difficulty, not the refused game's.
    profile.difficulty = 2;
    profile.unlockableSwitch[unlockables::kOneLife] = 1;
    // A planet save at planet 7 whose ship holds a fork at level 12 and empty docks, with stray bytes after it.
    ObjectPacket packet(Packet::KIND_OBJECT);
    GameController controller;
    controller.local_setWave(70);
    controller.serializeSavedGame(GameController::SAVE_PLANET, packet);
    VyrBase outside[2 + PlayerObject::kDocks];
    int32_t values[] = {0, Weapon::FORK, 12};
    packet.doObjectRef(&outside[0]);
    packet.doPackedInt(values[0]);
    packet.doObjectRef(&outside[1]);
    packet.doPackedInt(values[1]);
    packet.doPackedInt(values[2]);
    for (int32_t i = 0; i < PlayerObject::kDocks; ++i) {
        VyrBase* none = nullptr;
        packet.doObjectRef(&outside[2 + i]);
        packet.doPointer2(none);
    }
    uint32_t stray = 7;
    packet.doRaw32(stray);
    ASSERT_TRUE(profile.saveSavegamePacket(GameController::SAVE_PLANET, packet));
    startGame(1);
    EXPECT_EQ(serverController().planet, 0);
    EXPECT_EQ(profile.highestPlanet, 2);
    EXPECT_EQ(profile.savedWeaponLevel, 3);
    EXPECT_EQ(playerOf(0)->getShip()->getWeapon()->type, Weapon::HYPERGUN);
    EXPECT_EQ(serverController().difficulty, 2);
    EXPECT_EQ(playerOf(0)->lives, 1);
    EXPECT_EQ(playerOf(0)->extraLifeStep, 10'000'000);
}

// A saved game that is there but cannot be read (a link that leads nowhere, a pipe) is named in the log, not on the
// screen, and kept aside while a new game begins.
TEST_F(Session, ASavedGameThatCannotBeReadIsLoggedNotShown)
{
    ProfileData& profile = global->profileManager.getCurrentProfile();
    const std::filesystem::path file = nativePath(profile.getSavegameFile(GameController::SAVE_WAVE));
    const struct {
        const char* what;
        std::function<void()> make;
    } cases[] = {
        {"a link that leads nowhere", [&] { std::filesystem::create_symlink(file.string() + ".gone", file); }},
        {"a pipe", [&] { ::mkfifo(file.c_str(), 0600); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(file);
        c.make();
        const std::filesystem::file_type made = std::filesystem::symlink_status(file).type();
        profile.savedGameExists[GameController::SAVE_WAVE] = 1;
        startGame(1);
        EXPECT_FALSE(serverController().resumedFromSave);
        ASSERT_TRUE(runToState(S::STATE_CHAPTER_TITLE));
        frames(2);
        EXPECT_EQ(shownOn(GameController::kNoticeLine), u"");
        EXPECT_NE(logText().find(wideToUtf8(ProfileData::kInvalidSavegame)), std::string::npos);
        EXPECT_EQ(std::filesystem::symlink_status(file.string() + ".damaged").type(), made);
        std::filesystem::remove(file.string() + ".damaged");
        endGame();
    }
}

// The end of a wave on a full disk (the log cannot be written either): the player learns the progress was not saved.
TEST_F(Session, AWaveEndOnAFullDiskTellsThePlayerTheProgressWasNotSaved)
{
    startGame(1);
    ASSERT_TRUE(runToState(S::STATE_WAVE_IN_PROGRESS));
    clearEnemies();
    {
        DiskFull full(0);
        ASSERT_TRUE(runToState(S::STATE_WAVE_SETUP));
    }
    frames(2);
    EXPECT_EQ(global->profileManager.getCurrentProfile().savedGameExists[GameController::SAVE_WAVE], 0);
    EXPECT_EQ(shownOn(GameController::kNoticeLine), GameController::kProgressNotSaved);
}

TEST_F(Session, AKeyComesOnOneQuestionInAHundredAndThenWaitsItsDifficultysSpread)
{
    // The wait a success starts: 30 s plus up to the difficulty's spread, three quarters of it with the gold ship.
    struct KeyWait {
        int32_t difficulty;
        bool goldShip;
        double shortest;
        double longest;
    };
    const KeyWait waits[] = {{0, false, 30, 90}, {1, false, 30, 60}, {2, false, 30, 45}, {2, true, 22.5, 33.75}};
    startGame(1);
    frames(2);
    for (const KeyWait& wait : waits) {
        SCOPED_TRACE(wait.difficulty * 10 + wait.goldShip);
        onServer([&] {
            GameController& gc = serverController();
            gc.difficulty = wait.difficulty;
            gc.unlockables[unlockables::kGoldShip] = wait.goldShip;
            // The session's first success only starts the wait.
            offerNextKey();
            gc.nextKeyTime = 0;
            EXPECT_FALSE(gc.shouldGiveKey());
            EXPECT_GT(gc.nextKeyTime, gc.time);
            // Within the wait every question is refused, even one the generator would grant.
            offerNextKey();
            gc.nextKeyTime = gc.time + 1;
            EXPECT_FALSE(gc.shouldGiveKey());
            // Once it is over, the ninety-nine questions in a hundred that fail leave it as it was.
            gc.nextKeyTime = gc.time;
            while ((((randomSeed * 214013u + 2531011u) >> 16) % 100) == 0) {
                ++randomSeed;
            }
            EXPECT_FALSE(gc.shouldGiveKey());
            EXPECT_EQ(gc.nextKeyTime, gc.time);
            offerNextKey();
            EXPECT_TRUE(gc.shouldGiveKey());
            EXPECT_GE(gc.nextKeyTime - gc.time, wait.shortest);
            EXPECT_LT(gc.nextKeyTime - gc.time, wait.longest);
            // A game whose results do not count gets no key.
            gc.unranked = 1;
            offerNextKey();
            EXPECT_FALSE(gc.shouldGiveKey());
            gc.unranked = 0;
        });
    }
    endGame();
}

TEST_F(Session, AShakeShakesTheBackdropWithTheWorldOnEveryClient)
{
    startGame(1);
    frames(2);
    onServer([&] { serverController().setBackgroundTransition(8, 0.5f); });
    frames(2);
    const GameController& seen = controllerOf(client());
    for (const ContextBlender* context : {seen.getBackground<ContextBlender>(), seen.scene.get()}) {
        ASSERT_TRUE(context && context->camera);
        EXPECT_EQ(context->getBlenderCamera()->shakeAmplitude, 8.0);
    }
    endGame();
}

// Counts how often it is drawn.
class DrawCounter : public VyrBase {
public:
    void render() override
    {
        ++drawn;
        VyrBase::render();
    }
    int drawn = 0;
};

TEST_F(Session, TheSecondPlayersClientAtASharedScreenAddsOnlyItsHud)
{
    startGame(2);
    client(1).bSecondaryLocalClient = true;
    ASSERT_TRUE(runToState(S::STATE_WAVE_IN_PROGRESS));
    for (size_t i = 0; i < 2; ++i) {
        GameController& gc = controllerOf(client(i));
        ASSERT_NE(gc.hud.get(), nullptr);
        DrawCounter world;
        DrawCounter hud;
        gc.enemyGroup->addChild(&world);
        gc.hud->addChild(&hud);
        renderFrame(i);
        gc.enemyGroup->removeChild(&world);
        gc.hud->removeChild(&hud);
        EXPECT_EQ(world.drawn, i == 0 ? 1 : 0) << "client " << i;
        EXPECT_EQ(hud.drawn, 1) << "client " << i;
    }
    endGame();
}

TEST_F(Session, AZoomChangeEasesInAndOut)
{
    startGame(1);
    ASSERT_TRUE(runToState(S::STATE_WAVE_IN_PROGRESS));
    GameController& gc = controllerOf(client());
    const float near = gc.scene->camera->position.z;
    onServer([&] { serverController().setZoom(3.0f, 1.0f); });
    std::vector<float> zooms;
    for (int quarter = 0; quarter < 5; ++quarter) {
        frames(15);
        zooms.push_back(gc.scene->camera->position.z / near);
    }
    // A quarter of the time covers about 15 % of the way, half of it a half, three quarters 85 %.
    EXPECT_NEAR(zooms[0], 1.0f + 2 * 0.146f, 0.1f);
    EXPECT_NEAR(zooms[1], 2.0f, 0.1f);
    EXPECT_NEAR(zooms[2], 1.0f + 2 * 0.854f, 0.1f);
    EXPECT_FLOAT_EQ(zooms[4], 3.0f);
    endGame();
}

// Every peer follows the key: its camera stands twice as far, and its rectangles, whose zoom is the camera's distance
// over the view scale, stay as they were, as does the rectangle waves place things in.
TEST_F(Session, WithTheDebugFeaturesF1HeldShowsTheWorldFromTwiceAsFarButTheRectanglesStay)
{
    startGame(1);
    ASSERT_TRUE(runToState(GameController::State::STATE_CHAPTER_TITLE));
    GameController* controllers[] = {&serverController(), &controllerOf(client(0))};
    struct Before {
        WorldRect visible;
        WorldRect play;
        WorldRect placed;
        float distance;
    };
    std::vector<Before> before;
    for (GameController* gc : controllers) {
        before.push_back({gc->visibleRect, gc->playRect, gc->getVisibleRect(), gc->scene->camera->position.z});
    }
    const auto pressF1 = [](bool down) {
        vyr->pInput->prevKeyState[GameController::kDebugZoomKey] = down ? 0 : 0x80;
        vyr->pInput->keyState[GameController::kDebugZoomKey] = down ? 0x80 : 0;
    };
    const auto expectRectanglesAsBefore = [&](const GameController& gc, const Before& b) {
        for (const auto& [now, then] : {std::pair{gc.visibleRect, b.visible}, std::pair{gc.playRect, b.play},
                                        std::pair{gc.getVisibleRect(), b.placed}}) {
            EXPECT_NEAR(now.left, then.left, 0.01f);
            EXPECT_NEAR(now.top, then.top, 0.01f);
            EXPECT_NEAR(now.right, then.right, 0.01f);
            EXPECT_NEAR(now.bottom, then.bottom, 0.01f);
        }
    };
    // Locked debug features leave the key alone.
    const bool locked = vyr->bDebugLocked;
    vyr->bDebugLocked = true;
    pressF1(true);
    frames(2);
    for (GameController* gc : controllers) {
        EXPECT_EQ(gc->viewScale, 1.0f);
    }
    vyr->bDebugLocked = false;
    frames(2);
    for (size_t i = 0; i < std::size(controllers); ++i) {
        SCOPED_TRACE(i == 0 ? "server" : "client");
        EXPECT_EQ(controllers[i]->viewScale, GameController::kDebugViewScale);
        EXPECT_FLOAT_EQ(controllers[i]->scene->camera->position.z, 2 * before[i].distance);
        expectRectanglesAsBefore(*controllers[i], before[i]);
    }
    pressF1(false);
    frames(2);
    for (size_t i = 0; i < std::size(controllers); ++i) {
        EXPECT_EQ(controllers[i]->viewScale, 1.0f);
        EXPECT_FLOAT_EQ(controllers[i]->scene->camera->position.z, before[i].distance);
        expectRectanglesAsBefore(*controllers[i], before[i]);
    }
    vyr->pInput->prevKeyState[GameController::kDebugZoomKey] = 0;
    vyr->bDebugLocked = locked;
    endGame();
}

TEST_F(Session, ALoopedSoundKeepsItsPanWhileF1ShowsTheWorldFromTwiceAsFar)
{
    static constexpr std::u16string_view kSounds[] = {u"engineJellyfish"};
    declareArchiveResources(kSounds);
    startGame(1);
    ASSERT_TRUE(runToState(GameController::State::STATE_CHAPTER_TITLE));
    GameController& gc = controllerOf(client(0));
    const float x = gc.visibleRect.right / 2;
    LoopedSoundHolder holder;
    const auto panAt = [&] {
        float pan = -999;
        onClient([&] {
            holder.updatePan(x, 0, 0);
            vyr->pAudio->getOutput().channelGetAttribute(holder.channel->channel, AudioAttribute::Pan, pan);
        });
        return pan;
    };
    onClient([&] { holder.play(FIND_RESOURCE(Sound, u"engineJellyfish"), x, 0, 0, 1, 1, 0); });
    ASSERT_NE(holder.channel, nullptr);
    const float shown = panAt();
    EXPECT_NEAR(shown, 0.5f, 0.01f);

    const bool locked = vyr->bDebugLocked;
    vyr->bDebugLocked = false;
    vyr->pInput->prevKeyState[GameController::kDebugZoomKey] = 0;
    vyr->pInput->keyState[GameController::kDebugZoomKey] = 0x80;
    frames(2);
    ASSERT_EQ(gc.viewScale, GameController::kDebugViewScale);
    EXPECT_FLOAT_EQ(panAt(), shown);
    vyr->pInput->prevKeyState[GameController::kDebugZoomKey] = 0x80;
    vyr->pInput->keyState[GameController::kDebugZoomKey] = 0;
    frames(2);
    vyr->pInput->prevKeyState[GameController::kDebugZoomKey] = 0;
    vyr->bDebugLocked = locked;
    onClient([&] { holder.stop(0); });
    endGame();
}

TEST_F(Session, AtEveryZoomTheShipsStayClearOfTheHudsBottomPanels)
{
    startGame(1);
    ASSERT_TRUE(runToState(GameController::State::STATE_CHAPTER_TITLE));
    GameController& gc = serverController();
    // The bottom panels are 40 screen units high; a ship's centre keeps 50 above the bottom edge at any zoom.
    for (const float zoom : {1.0f, 1.5f, 2.0f}) {
        gc.local_setZoom(zoom, 0);
        frames(2);
        const float unitsPerScreenUnit = (gc.visibleRect.top - gc.visibleRect.bottom) / 480;
        EXPECT_GE((gc.playRect.bottom - gc.visibleRect.bottom) / unitsPerScreenUnit, 50 - 0.01f) << zoom;
    }
    endGame();
}

}  // namespace
