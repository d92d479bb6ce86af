#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "appdata/GameIds.h"
#include "appdata/Global.h"
#include "base/MissionTally.h"
#include "base/PlayerControls.h"
#include "core/Logger.h"
#include "core/ResourceManager.h"
#include "core/Vyr.h"
#include "effects/MessageBanner.h"
#include "effects/SpeechBubble.h"
#include "frontend/ContextMissionProgress.h"
#include "hud/ArtifactDisplay.h"
#include "hud/ContextBackground.h"
#include "hud/ContextHud.h"
#include "hud/OverlayPause.h"
#include "media/Camera.h"
#include "media/Sound.h"
#include "media/Texture.h"
#include "media/VyrGraphics.h"
#include "media/VyrInput.h"
#include "player/PlayerObject.h"
#include "scene/ContextManager.h"
#include "scene/ScreenFade.h"
#include "session/CameraRail.h"
#include "session/OverlayStack.h"
#include "session/SessionDisplay.h"
#include "support/GameFixture.h"
#include "support/TestHooksOn.h"
#include "support/TestWave.h"
#include "waves/WaveTable.h"
#include "widgets/MenuItemButton.h"
#include "widgets/NineSlicePanel.h"
#include "widgets/RingPulse.h"
#include "widgets/Starfield.h"

namespace {

using PresentedState = GameController::State;

// A hosted solo game in a world made with the program's data: the session runs (with the test wave at every
// place of the campaign) and every peer has its heads-up display, background and overlays.
class Presentation : public GameFixture {
protected:
    void SetUp() override
    {
        withProgramData = true;
        GameFixture::SetUp();
        WaveTable::forcedClass = &TestWave::classRecord;
        runSession = true;
        startGame(1);
    }

    void TearDown() override
    {
        clients.clear();
        server.reset();
        WaveTable::forcedClass = nullptr;
        GameFixture::TearDown();
    }

    // Runs until the client's session is in the state; the chapters' stories are closed as they open.
    bool runToClientState(int32_t state)
    {
        return runUntil(
            [&] {
                closeStory();
                return controllerOf(client()).state == state;
            },
            3000);
    }

    // The server closes the story overlay shown, as when a player asks to leave it.
    void closeStory()
    {
        if (dynamic_cast<OverlayStack*>(rootOf(*server).getContextOverlay())) {
            onServer([&] { rootOf(*server).closeOverlay(); });
        }
    }

    // One frame in which the player's input message carries the key, as the server receives it.
    void pressOnServer(int32_t key, size_t player = 0)
    {
        advanceClock();
        onServer([&] { playerOf(player)->server_setInput(V3(), V3(), false, false, false, key, 0); });
        server->tick(0, kStep);
        for (auto& peer : clients) {
            peer->tick(0, kStep);
        }
    }

    // The pause menu the client shows, once every peer has it.
    OverlayPause* openPause()
    {
        pressOnServer(MyRootObject::kEscapeKey);
        const bool open = runUntil([&] { return dynamic_cast<OverlayPause*>(rootOf(client()).getContextOverlay()); }, 60);
        EXPECT_TRUE(open) << "Escape opens the pause menu";
        EXPECT_TRUE(dynamic_cast<OverlayPause*>(rootOf(*server).getContextOverlay()));
        return open ? static_cast<OverlayPause*>(rootOf(client()).getContextOverlay()) : nullptr;
    }

    static bool showsText(const MessageBanner* line) { return line->firstChild != nullptr; }

    // Sends every peer's session into the state at once, as a due change would.
    void enterState(PresentedState state)
    {
        onServer([&] { serverController().local_gotoState(state, 0.001); });
        ASSERT_TRUE(runToClientState(state));
    }

    // The client's artifact display over the game, or null.
    ArtifactDisplay* shownArtifact(NetRole& role)
    {
        for (BasicLink* child = controllerOf(role).overlayLayer->firstChild; child; child = child->next) {
            if (auto* shown = dynamic_cast<ArtifactDisplay*>(static_cast<VyrBase*>(child))) {
                return shown;
            }
        }
        return nullptr;
    }

    // The screen fade as the screen stack moves it, after the seconds.
    static const ScreenFade& fadeAfter(double seconds)
    {
        ScreenFade& fade = *global->contextManager->screenFade;
        fade.tick(0, seconds);
        return fade;
    }

    // A ship flown into the top right and the bottom left corner of the view says a chat line: its bubble, which
    // grows right and up from beside the ship, moves in so that the bubble and its text show whole inside the view,
    // clear of the scoreboard.
    void expectSpeechBubblesWholeAtTheCorners()
    {
        using Control = GameConfiguration::Control;
        ASSERT_TRUE(runToClientState(PresentedState::STATE_WAVE_IN_PROGRESS));
        PlayerControls::bSendsInput = true;
        const GameConfiguration& config = global->gameConfiguration;
        const std::pair<Control, Control> corners[] = {{Control::Right, Control::Up}, {Control::Left, Control::Down}};
        for (const auto& [across, upOrDown] : corners) {
            SCOPED_TRACE(across == Control::Right ? "top right" : "bottom left");
            auto& keys = vyr->pInput->keyState;
            for (const Control control : {across, upOrDown}) {
                keys[size_t(config.getKey(0, control))] = 0x80;
            }
            frames(120);
            keys.fill(0);
            frames(30);
            PlayerObject* ship = PlayerObject::shipOf(playerOf(0, &client()));
            onClient([&] { ship->local_showSpeech(0, u"hi back from B, all good!", 0); });
            frames(1);
            ASSERT_TRUE(ship->speechBubble);
            SpeechBubble& bubble = *ship->speechBubble;
            const Camera::Rect view = controllerOf(client()).scene->camera->getVisibleRect(bubble.position.z);
            const float width = bubble.panel()->width * bubble.scale.x;
            const float height = bubble.panel()->height * bubble.scale.y;
            if (across == Control::Right) {
                EXPECT_TRUE(ship->position.x + 10 + width > view.right || ship->position.y + 10 + height > view.top)
                    << "beside the ship it would be cut";
            }
            EXPECT_GE(bubble.position.x, view.left);
            EXPECT_GE(bubble.position.y, view.bottom);
            EXPECT_LE(bubble.position.x + width, view.right + 0.5f);
            EXPECT_LE(bubble.position.y + height, view.top + 0.5f);
            const V3 centre = bubble.local2world(bubble.pSkin->center);
            const float textWidth = bubble.textBlock->width * bubble.scale.x;
            const float textHeight = bubble.textBlock->height * bubble.scale.y;
            EXPECT_GE(centre.x - textWidth / 2, view.left);
            EXPECT_LE(centre.x + textWidth / 2, view.right);
            EXPECT_GE(centre.y - textHeight / 2, view.bottom);
            EXPECT_LE(centre.y + textHeight / 2, view.top);
            // Nor does a panel of the HUD, drawn over the world, hide any of it.
            if (const std::optional<WorldRect> board =
                    controllerOf(client()).getHud<SessionDisplay>()->scoreboardArea()) {
                const float k = bubble.scale.x;
                EXPECT_TRUE(bubble.position.x + width <= board->left * k ||
                            bubble.position.y + height <= board->bottom * k)
                    << "under the scoreboard";
            }
        }
    }
};

// The same in a local-network game, whose display shows the scoreboard.
class NetworkPresentation : public Presentation {
protected:
    NetworkPresentation() { gameType = NetHost::GAME_LOCAL_NETWORK; }
};

}  // namespace

TEST_F(Presentation, EveryPeerShowsTheSessionOnItsDisplayAndBackground)
{
    for (NetRole* role : {static_cast<NetRole*>(server.get()), static_cast<NetRole*>(&client())}) {
        GameController& controller = controllerOf(*role);
        ASSERT_TRUE(controller.getHud());
        ASSERT_TRUE(controller.getBackground());
        EXPECT_EQ(controller.getBackground()->overlayGroup, controller.overlayLayer);
    }
    GameController& seen = controllerOf(client());
    ContextHud* hud = seen.getHud();
    ASSERT_TRUE(runToClientState(PresentedState::STATE_CHAPTER_TITLE));
    frame();
    EXPECT_TRUE(showsText(hud->messageLine(1))) << "the chapter";
    EXPECT_TRUE(showsText(hud->messageLine(2))) << "the planet's name";
    ContextBackground* background = seen.getBackground();
    EXPECT_EQ(background->kind, ContextBackground::KIND_SPACE);
    EXPECT_EQ(background->speed, 25.0f) << "the starfield drifts between waves";

    ASSERT_TRUE(runToClientState(PresentedState::STATE_WAVE_IN_PROGRESS));
    EXPECT_EQ(background->speed, seen.getCurrentWave()->starfieldSpeed);
    EXPECT_EQ(background->starfield->speed.target, background->speed);
    onServer([&] {
        playerOf(0)->addPoints(1500);
        playerOf(0)->giveBonus(PlayerInfo::BONUS_CHARITY, 0);
    });
    frames(90);
    EXPECT_EQ(hud->shownScore, playerOf(0, &client())->score) << "the score rolls up to the player's";
    EXPECT_GT(hud->shownScore, 0);
    EXPECT_TRUE(hud->bonusNotices.firstChild) << "the player's bonus is announced";
    EXPECT_FALSE(serverController().getHud()->bonusNotices.firstChild) << "the server shows nothing";
    // The destruction meter takes the damage dealt since it last looked, and the count starts again; without the
    // meter the count is left alone.
    playerOf(0, &client())->damageDealt = 700;
    frame();
    EXPECT_EQ(playerOf(0, &client())->damageDealt, 700);
    controllerOf(client()).unlockables[unlockables::kDestructionMeter] = 1;
    frame();
    EXPECT_EQ(playerOf(0, &client())->damageDealt, 0);
}

TEST_F(Presentation, TheSecondClientAtOneMachineAnnouncesItsPlayersBonusesWithoutTheirSound)
{
    ASSERT_TRUE(runToClientState(PresentedState::STATE_WAVE_IN_PROGRESS));
    auto* beep = FIND_RESOURCE(Sound, u"bonusBeep");
    ASSERT_TRUE(beep);
    ContextHud* hud = controllerOf(client()).getHud();
    for (const bool second : {false, true}) {
        client().bSecondaryLocalClient = second;
        beep->lastPlayTime = -1000;
        const BasicLink* before = hud->bonusNotices.lastChild;
        onServer([&] { playerOf(0)->giveBonus(PlayerInfo::BONUS_CHARITY, 0); });
        ASSERT_TRUE(runUntil([&] { return hud->bonusNotices.lastChild != before; }, 60)) << second;
        EXPECT_EQ(beep->lastPlayTime != -1000, !second) << "the second client is silent: " << second;
    }
}

TEST_F(Presentation, TheShipsFlameStretchesAsTheBackgroundBlendsIntoHyperspace)
{
    ASSERT_TRUE(runToClientState(PresentedState::STATE_WAVE_IN_PROGRESS));
    ContextBackground* background = controllerOf(client()).getBackground();
    const PlayerObject* ship = PlayerObject::shipOf(playerOf(0, &client()));
    ASSERT_NE(ship->visual.kind, 0) << "a ship whose look has a flame";
    // A ship standing still: the flame's power is 1 in normal flight, 8 fully in hyperspace.
    for (const float share : {0.0f, 0.5f, 1.0f}) {
        background->hyperspaceBlend.setValue(share);
        frame();
        EXPECT_NEAR(ship->visual.exhaust.power, 1.0f + 7.0f * share, 0.1f) << share;
    }
}

// A session of a test run, whose log names each story with its number of scenes; the hooks are on before the game
// starts.
class PresentationInATestRun : public Presentation {
    const TestHooksOn hooks;
};

TEST_F(PresentationInATestRun, TheCampaignOpensWithTheIntroStoryWhichHoldsTheWorldUntilItEnds)
{
    ASSERT_TRUE(runUntil([&] { return rootOf(client()).getContextOverlay() != nullptr; }, 600));
    auto* story = dynamic_cast<OverlayStack*>(rootOf(client()).getContextOverlay());
    ASSERT_TRUE(story);
    EXPECT_EQ(story->stackNumber, 1);
    EXPECT_EQ(story->entries.countChildren(), 6) << "the five intro scenes and the mission progress of a solo game";
    EXPECT_TRUE(dynamic_cast<ContextMissionProgress*>(static_cast<VyrBase*>(story->entries.lastChild)));
    const auto* held = dynamic_cast<OverlayStack*>(rootOf(*server).getContextOverlay());
    ASSERT_TRUE(held);
    EXPECT_EQ(held->entries.countChildren(), 0) << "the server plays nothing";
    // Each peer made the story itself as the planet began, under the same id.
    EXPECT_EQ(story->objectUID, held->objectUID);
    EXPECT_NE(readFile(wideToUtf8(vyr->pLogger->getLogFilePath())).find("Story 1: 6 scenes."), std::string::npos);
    frames(30);
    EXPECT_EQ(serverController().state, PresentedState::STATE_PLANET_SETUP) << "the world stands still";

    // The client's scenes end one after another; the last one's end closes the story for everyone.
    while (rootOf(client()).getContextOverlay() == story && story->firstEntry()) {
        story->firstEntry()->finished = true;
        frame();
    }
    ASSERT_TRUE(
        runUntil([&] { return !rootOf(*server).getContextOverlay() && !rootOf(client()).getContextOverlay(); }, 60));
    ASSERT_TRUE(runToClientState(PresentedState::STATE_ARRIVAL)) << "the chapter begins";
}

// With the session's starfield picture: that of the earliest background unlockable the session switched on.
TEST_F(Presentation, APlayerWhoJoinsLateSeesThePlanetsBackground)
{
    ASSERT_TRUE(runToClientState(PresentedState::STATE_WAVE_IN_PROGRESS));
    serverController().unlockables[1] = 1;
    addPlayer();
    GameController& joined = controllerOf(client(1));
    ContextBackground* background = joined.getBackground();
    ASSERT_TRUE(background);
    EXPECT_EQ(background->kind, ContextBackground::KIND_SPACE);
    EXPECT_EQ(background->overlayGroup, joined.overlayLayer);
    EXPECT_EQ(background->starfield->speed.target, controllerOf(client()).getBackground()->speed);
    EXPECT_EQ(background->starfield->style, 1);
}

TEST_F(Presentation, TheSceneCameraShowsTheZoomAndTheStarfieldOfOpenSpaceFollowsByHalf)
{
    ASSERT_TRUE(runToClientState(PresentedState::STATE_WAVE_IN_PROGRESS));
    const float w2 = static_cast<float>(vyr->pVyrGraphics->virtualWidth / 2);
    onServer([&] { serverController().setZoom(3.0f, 0.0f); });
    frames(3);
    GameController& seen = controllerOf(client());
    EXPECT_FLOAT_EQ(seen.scene->camera->position.z, -3 * w2);
    EXPECT_FLOAT_EQ(seen.getBackground()->camera->position.z, -2 * w2);
}

TEST_F(Presentation, ACameraRailSegmentTurnsTheStarfieldBackdropToItsHeading)
{
    ASSERT_TRUE(runToClientState(PresentedState::STATE_WAVE_IN_PROGRESS));
    std::vector<CameraRail::Node> nodes(2);
    nodes[1].position = V3(0, -100, 0);
    for (const GameController* controller : {&serverController(), &controllerOf(client())}) {
        controller->getCameraRail()->setGeometry(CameraRailGeometry(nodes));
    }
    onServer([&] { serverController().setRailSegment(0, 0, 0, 0, false); });
    frames(3);
    EXPECT_NEAR(controllerOf(client()).getBackground()->direction, -M_PI / 2, 1e-3);
}

TEST_F(Presentation, ThePauseMenuStopsTheWorldUntilResumedAndItsQuitEndsTheGame)
{
    ASSERT_TRUE(runToClientState(PresentedState::STATE_WAVE_IN_PROGRESS));
    OverlayPause* pause = openPause();
    ASSERT_TRUE(pause);
    const int32_t opened = rootOf(*server).getContextOverlay()->objectUID;
    pressOnServer(MyRootObject::kEscapeKey);
    EXPECT_EQ(rootOf(*server).getContextOverlay()->objectUID, opened) << "a second Escape opens no second menu";
    const double frozen = serverController().timeInState;
    frames(30);
    EXPECT_EQ(serverController().timeInState, frozen) << "the session stands still";

    pause->resumeItem->clicked = true;
    ASSERT_TRUE(runUntil([&] { return !rootOf(client()).getContextOverlay() && !rootOf(*server).getContextOverlay(); },
                         60));
    frames(2);
    EXPECT_GT(serverController().timeInState, frozen) << "the session goes on";

    pause = openPause();
    ASSERT_TRUE(pause);
    frames(10);
    pause->quitItem->clicked = true;
    frame();
    EXPECT_EQ(client().quitReason, NetRole::QUIT_USER);
}

TEST_F(Presentation, AfterTheLastLifeTheGameIsFinalizedIntoTheHighScoresAndOverForTheClient)
{
    ASSERT_TRUE(runToClientState(PresentedState::STATE_WAVE_IN_PROGRESS));
    onServer([&] {
        playerOf(0)->addPoints(90000);
        playerOf(0)->outOfGame = true;
    });
    ASSERT_TRUE(runToClientState(PresentedState::STATE_GAME_OVER_MESSAGE));
    frame();
    EXPECT_TRUE(showsText(controllerOf(client()).getHud()->messageLine(2))) << "the game-over line";
    ASSERT_TRUE(runUntil([&] { return client().quitReason != NetRole::QUIT_NONE; }, 1500));
    EXPECT_EQ(client().quitReason, NetRole::QUIT_GAME_OVER);
    const std::string log = readFile(wideToUtf8(vyr->pLogger->getLogFilePath()));
    EXPECT_NE(log.find("Finalizing game."), std::string::npos);
    ASSERT_GE(global->lastHighScoreIndex, 0) << "the score made an entry in the table";
    EXPECT_EQ(global->gameConfiguration.getHighScore(size_t(global->lastHighScoreIndex)).score, 90000);
}

TEST_F(Presentation, AClearedArtifactPlanetShowsItsArtifactHandsOverTheTallyAndFadesToBlack)
{
    ASSERT_TRUE(runToClientState(PresentedState::STATE_WAVE_IN_PROGRESS));
    constexpr size_t kGatling = MissionTally::kFirstWeapon + weapons::GATLING;
    onServer([&] {
        serverController().tallyCurrent.counters[kGatling] = 3;
        // The tenth wave of planet 3 is over: the first artifact is won.
        serverController().setWave(40);
    });
    enterState(PresentedState::STATE_PLANET_CLEAR);
    ArtifactDisplay* shown = shownArtifact(client());
    ASSERT_TRUE(shown);
    EXPECT_FALSE(shownArtifact(*server)) << "the server shows nothing";
    EXPECT_EQ(shown->pSkin, FIND_RESOURCE(Texture, u"artifacts")->skins.at(0));
    frames(60);
    EXPECT_EQ(shown->scale.x, 0.0f) << "hidden for two seconds, rings and all";
    EXPECT_EQ(shown->corona1->parentMatrix(0, 0), 0.0f);
    frames(120);
    EXPECT_EQ(shown->scale.x, 1.0f);
    EXPECT_EQ(shown->corona2->parentMatrix(0, 0), shown->xform(0, 0)) << "the rings follow the picture";

    ASSERT_TRUE(runToClientState(PresentedState::STATE_DEPARTURE));
    const GameController& seen = controllerOf(client());
    EXPECT_EQ(seen.tallyCurrent.counters[kGatling], 3) << "the tally reaches the client at the planet's end";
    EXPECT_EQ(seen.tallyPrevious.counters[kGatling], 0);
    EXPECT_EQ(serverController().tallyPrevious.counters[kGatling], 3);
    // The starting weapon is in the handed-over record, which saved games keep: the next overview shows no gain.
    constexpr size_t kStartingWeapon = MissionTally::kFirstWeapon + weapons::HYPERGUN;
    EXPECT_EQ(seen.tallyCurrent.counters[kStartingWeapon], 1);
    EXPECT_EQ(serverController().tallyPrevious.counters[kStartingWeapon], 1);

    // The departure lasts longer than the artifact display.
    ASSERT_TRUE(runToClientState(PresentedState::STATE_DEPARTURE_FADE));
    EXPECT_FALSE(shownArtifact(client())) << "gone after nine seconds";
    EXPECT_EQ(fadeAfter(0.5).fadeLevel, 1.0f) << "the screen is black";
    ASSERT_TRUE(runToClientState(PresentedState::STATE_PLANET_SETUP));
    EXPECT_EQ(fadeAfter(0.5).fadeLevel, 0.0f) << "and comes back for the next planet";
}

TEST_F(Presentation, TheCampaignsEndHasTheShipSpeakAndTheGamesEndFadesToBlack)
{
    ASSERT_TRUE(runToClientState(PresentedState::STATE_WAVE_IN_PROGRESS));
    enterState(PresentedState::STATE_CAMPAIGN_COMPLETE);
    const PlayerObject* ship = PlayerObject::shipOf(playerOf(0, &client()));
    ASSERT_TRUE(ship->speechBubble);
    EXPECT_NEAR(ship->speechBubble->timeLeft, 5.0, 0.1) << "the boss's quip shows for five seconds";
    EXPECT_FALSE(PlayerObject::shipOf(playerOf(0))->speechBubble) << "the server shows nothing";

    EXPECT_EQ(fadeAfter(0.5).fadeLevel, 0.0f);
    enterState(PresentedState::STATE_END_FADE);
    EXPECT_EQ(fadeAfter(0.5).fadeLevel, 1.0f);
}

// A ship flown into a corner of the view says a chat line: its bubble, which grows right and up from beside the ship,
// moves in so that the bubble and its text show whole inside the view.
TEST_F(Presentation, AShipsSpeechBubbleStaysWholeInsideTheViewAtItsEdges) { expectSpeechBubblesWholeAtTheCorners(); }

// In a network game the scoreboard stands over the view's top right corner, where the ships fly under it: a bubble
// said there moves below or beside it, and its text shows whole.
TEST_F(NetworkPresentation, AShipsSpeechBubbleStaysClearOfTheScoreboard) { expectSpeechBubblesWholeAtTheCorners(); }

// The pause menu is everyone's: it stays up when another player or the one who opened it leaves, and any player
// who stays closes it.
TEST_F(Presentation, ThePauseMenuStaysWhenPlayersLeaveUntilARemainingPlayerClosesIt)
{
    ASSERT_TRUE(runToClientState(GameController::STATE_WAVE_IN_PROGRESS));
    addPlayer();
    addPlayer();
    pressOnServer(MyRootObject::kEscapeKey, 1);
    ASSERT_TRUE(runUntil([&] { return dynamic_cast<OverlayPause*>(rootOf(client()).getContextOverlay()); }, 60));
    const auto leave = [&](size_t index) {
        const int32_t before = rootOf(*server).countPlayers();
        clients.erase(clients.begin() + static_cast<std::ptrdiff_t>(index));
        return runUntil([&] { return rootOf(*server).countPlayers() == before - 1; }, 600);
    };

    for (const size_t leaving : {2, 1}) {
        ASSERT_TRUE(leave(leaving));
        frames(5);
        EXPECT_TRUE(dynamic_cast<OverlayPause*>(rootOf(*server).getContextOverlay())) << leaving;
        EXPECT_TRUE(dynamic_cast<OverlayPause*>(rootOf(client()).getContextOverlay())) << leaving;
    }
    const double frozen = serverController().timeInState;
    frames(30);
    EXPECT_EQ(serverController().timeInState, frozen) << "the session stands still";

    static_cast<OverlayPause*>(rootOf(client()).getContextOverlay())->resumeItem->clicked = true;
    ASSERT_TRUE(
        runUntil([&] { return !rootOf(client()).getContextOverlay() && !rootOf(*server).getContextOverlay(); }, 60));
    frames(2);
    EXPECT_GT(serverController().timeInState, frozen) << "the session goes on";
}

// The scoreboard lists the player list as it stands, a saved game's placeholder record too (the name it keeps until
// a player takes it over); the board behind the rows is as tall as the players, which the placeholder is not.
TEST_F(NetworkPresentation, TheScoreboardListsEveryRecordOfThePlayerListOnABoardForThePlayers)
{
    addPlayer(u"Bea");
    onServer([&] { playerOf(1)->setConnection(PlayerInfo::kPlaceholderConnection, u"DummyPlayer"); });
    frames(5);
    HudReadings shown;
    bool read = false;
    onClient([&] { read = controllerOf(client()).getHud()->readWorld(shown); });
    // Bea's game, which leaves as the test ends, takes its record back.
    onServer([&] {
        rootOf(serverRole())
            .findPlayerInfoByConnection(PlayerInfo::kPlaceholderConnection)
            ->setConnection(clients[1]->hostUID, u"Bea");
    });
    ASSERT_TRUE(read);
    EXPECT_TRUE(shown.scoreboardOn);
    std::vector<std::u16string> names;
    for (const HudReadings::ScoreRow& row : shown.scoreboard) {
        names.push_back(row.name);
    }
    EXPECT_EQ(names, (std::vector<std::u16string>{playerOf(0)->name, u"DummyPlayer"}));
    EXPECT_EQ(shown.playerCount, 1);
}
