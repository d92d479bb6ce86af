#include <gtest/gtest.h>

#include <string>

#include "appdata/Global.h"
#include "core/Logger.h"
#include "effects/MessageBanner.h"
#include "hud/ContextBackground.h"
#include "hud/ContextHud.h"
#include "hud/OverlayPause.h"
#include "media/Camera.h"
#include "media/VyrGraphics.h"
#include "session/OverlayStack.h"
#include "support/GameFixture.h"
#include "support/TestWave.h"
#include "waves/WaveTable.h"
#include "widgets/MenuItemButton.h"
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
    void pressOnServer(int32_t key)
    {
        advanceClock();
        onServer([&] { playerOf(0)->server_setInput(V3(), V3(), false, false, false, key, 0); });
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
}

TEST_F(Presentation, TheCampaignOpensWithTheIntroStoryWhichHoldsTheWorldUntilItEnds)
{
    ASSERT_TRUE(runUntil([&] { return rootOf(client()).getContextOverlay() != nullptr; }, 600));
    auto* story = dynamic_cast<OverlayStack*>(rootOf(client()).getContextOverlay());
    ASSERT_TRUE(story);
    EXPECT_EQ(story->stackNumber, 1);
    EXPECT_EQ(story->entries.countChildren(), 5) << "the five intro scenes";
    const auto* held = dynamic_cast<OverlayStack*>(rootOf(*server).getContextOverlay());
    ASSERT_TRUE(held);
    EXPECT_EQ(held->entries.countChildren(), 0) << "the server plays nothing";
    EXPECT_NE(readFile(wideToUtf8(vyr->pLogger->getLogFilePath())).find("Story 1: 5 scenes."), std::string::npos);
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

TEST_F(Presentation, APlayerWhoJoinsLateSeesThePlanetsBackground)
{
    ASSERT_TRUE(runToClientState(PresentedState::STATE_WAVE_IN_PROGRESS));
    addPlayer();
    GameController& joined = controllerOf(client(1));
    ContextBackground* background = joined.getBackground();
    ASSERT_TRUE(background);
    EXPECT_EQ(background->kind, ContextBackground::KIND_SPACE);
    EXPECT_EQ(background->overlayGroup, joined.overlayLayer);
    EXPECT_EQ(background->starfield->speed.target, controllerOf(client()).getBackground()->speed);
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
