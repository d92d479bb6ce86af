/*
 * Tests the session's root object: the player list must refuse other kinds of object, and an
 * overlay must hold the game's clock until a request with its own id closes it. Changes are made
 * on one peer, and a few frames carry them to the other before they are read there.
 */
#include "SessionFixture.h"

#include "core/Context.h"
#include "objects/ObjectRegistration.h"
#include "session/PlayerInfoList.h"

namespace {

using SessionRoot = SessionFixture;

TEST_F(SessionRoot, ThePlayerListAdmitsPlayerRecordsOnly)
{
    startGame(1);
    onServer([&] {
        PlayerInfoList* list = rootOf(serverRole()).getPlayerInfoList();
        auto* stranger = new VyrBase;
        registerNewObject(stranger);
        list->local_addChild(stranger);
        EXPECT_EQ(stranger->getParent(), nullptr);
        // The refused object has no parent, so the test destroys it itself.
        stranger->destroy();
    });
    frames(3);
    EXPECT_EQ(rootOf(client()).getPlayerInfoList()->countChildren(), 1);
    EXPECT_EQ(rootOf(client()).countPlayers(), 1);
}

TEST_F(SessionRoot, AnOverlayStopsTheSessionUntilItsOwnCloseRequestArrives)
{
    startGame(1);
    ASSERT_TRUE(runToState(GameController::STATE_WAVE_IN_PROGRESS));
    // Installs a plain overlay on every peer from the server and returns its id.
    const auto showOverlay = [&] {
        // Only the id leaves the lambda, because it is still needed for a late request after its
        // overlay has closed.
        int32_t uid = 0;
        onServer([&] {
            auto* overlay = new Context;
            registerNewObject(overlay);
            rootOf(serverRole()).setContextOverlay(overlay);
            uid = overlay->objectUID;
        });
        return uid;
    };
    const int32_t first = showOverlay();
    frames(3);
    ASSERT_NE(rootOf(client()).getContextOverlay(), nullptr);
    onServer([&] { rootOf(serverRole()).requestOverlayStep(first); });
    frames(3);
    EXPECT_EQ(rootOf(client()).getContextOverlay(), nullptr);

    const int32_t second = showOverlay();
    frames(3);
    // Read once the second overlay is up. A stopped clock adds nothing, so exact equality holds
    // after 60 frames.
    const double before = serverController().timeInState;
    frames(60);
    EXPECT_EQ(serverController().timeInState, before);
    // A late request for the first overlay leaves the second one up.
    onClient([&] { rootOf(client()).requestOverlayStep(first); });
    frames(3);
    ASSERT_NE(rootOf(client()).getContextOverlay(), nullptr);
    EXPECT_EQ(rootOf(client()).getContextOverlay()->objectUID, second);
    onClient([&] { rootOf(client()).requestOverlayStep(second); });
    frames(3);
    EXPECT_EQ(rootOf(serverRole()).getContextOverlay(), nullptr);
    // The clock must now pass the value it was held at, which shows that the stop ended with the
    // overlay.
    frames(2);
    EXPECT_GT(serverController().timeInState, before);
}

}  // namespace
