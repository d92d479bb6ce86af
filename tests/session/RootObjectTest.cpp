/*
 * Checks the session root through running server and client peers: what its player list accepts,
 * how each role finds its current root, and how a context overlay is shown, replaced and closed.
 * Changes are made in the server's context, then a few frames run so that the clients can follow
 * before their own copies are examined. Objects are matched across peers by objectUID, since each
 * peer holds its own instance. The overlay tests also read the server controller's state clock to
 * tell whether the session is advancing.
 */
#include "support/SessionFixture.h"

#include "base/SessionRoot.h"
#include "base/SessionWorld.h"
#include "session/ContextOverlay.h"
#include "base/ObjectRegistration.h"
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
        // The refused object has no parent to destroy it along with its children, so the test does
        // it here.
        stranger->destroy();
    });
    frames(3);
    // The one record is that of the single player startGame(1) brought in.
    EXPECT_EQ(rootOf(client()).getPlayerInfoList()->countChildren(), 1);
    EXPECT_EQ(rootOf(client()).countPlayers(), 1);
}

// The roots are looked up once and remembered: each role still finds its own, and a later session (whose roots
// may take the addresses of the ended one's) finds its new roots, never the ended ones.
TEST_F(SessionRoot, EachRoleFindsItsOwnRootInEverySession)
{
    for (int session = 0; session < 3; ++session) {
        startGame(2);
        for (NetRole* role : peers()) {
            as(*role, [&] {
                // The leading :: reaches the real class, because the fixture alias above hides its
                // name in this namespace.
                EXPECT_EQ(::SessionRoot::current(), static_cast<::SessionRoot*>(&rootOf(*role))) << session;
                EXPECT_EQ(SessionWorld::current(), static_cast<SessionWorld*>(&controllerOf(*role))) << session;
            });
        }
        endGame();
    }
    EXPECT_EQ(::SessionRoot::current(), nullptr);
}

TEST_F(SessionRoot, AnOverlayStopsTheSessionUntilItsOwnCloseRequestArrives)
{
    startGame(1);
    ASSERT_TRUE(runToState(GameController::STATE_WAVE_IN_PROGRESS));
    // Installs a bare overlay on every peer from the server and returns its id.
    const auto showOverlay = [&] {
        int32_t uid = 0;
        onServer([&] {
            auto* overlay = new ContextOverlay;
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
    // Read only after the overlay has had frames to take effect; the exact comparison 60 frames
    // later then shows that the state clock stood still.
    const double before = serverController().timeInState;
    frames(60);
    EXPECT_EQ(serverController().timeInState, before);
    // A late request for the first overlay leaves the second one up.
    onClient([&] { rootOf(client()).requestOverlayStep(first); });
    // Without these frames the checks below would pass before the stale request had a chance to do
    // anything.
    frames(3);
    ASSERT_NE(rootOf(client()).getContextOverlay(), nullptr);
    EXPECT_EQ(rootOf(client()).getContextOverlay()->objectUID, second);
    onClient([&] { rootOf(client()).requestOverlayStep(second); });
    frames(3);
    EXPECT_EQ(rootOf(serverRole()).getContextOverlay(), nullptr);
    frames(2);
    EXPECT_GT(serverController().timeInState, before);
}

TEST_F(SessionRoot, ANewOverlayReplacesAndDestroysTheOneShownWhileTheSameOneStays)
{
    startGame(1);
    ASSERT_TRUE(runToState(GameController::STATE_WAVE_IN_PROGRESS));
    int32_t uids[2] = {};
    onServer([&] {
        // The second pass replaces the overlay of the first, so uids[0] must be gone on both peers
        // and uids[1] shown.
        for (int32_t& uid : uids) {
            auto* overlay = new ContextOverlay;
            registerNewObject(overlay);
            rootOf(serverRole()).setContextOverlay(overlay);
            uid = overlay->objectUID;
        }
        auto* shown = static_cast<ContextOverlay*>(rootOf(serverRole()).getContextOverlay());
        // Setting the overlay already shown must not count as a replacement, or it would be
        // destroyed while still in use.
        rootOf(serverRole()).setContextOverlay(shown);
    });
    frames(3);
    for (NetRole* role : {static_cast<NetRole*>(&serverRole()), static_cast<NetRole*>(&client())}) {
        EXPECT_EQ(role->lookupObject(uids[0]), nullptr);
        ASSERT_NE(rootOf(*role).getContextOverlay(), nullptr);
        EXPECT_EQ(rootOf(*role).getContextOverlay()->objectUID, uids[1]);
        EXPECT_NE(role->lookupObject(uids[1]), nullptr);
    }
}

TEST_F(SessionRoot, AnOverlayThatIsPartOfTheWorldIsNeverShownNorDestroyed)
{
    startGame(1);
    int32_t uid = 0;
    onServer([&] {
        auto* inside = new ContextOverlay;
        registerNewObject(inside);
        // Giving the overlay a parent before offering it to the root is what makes it part of the
        // world.
        serverController().overlayLayer->local_addChild(inside);
        uid = inside->objectUID;
        rootOf(serverRole()).setContextOverlay(inside);
    });
    frames(3);
    for (NetRole* role : {static_cast<NetRole*>(&serverRole()), static_cast<NetRole*>(&client())}) {
        EXPECT_EQ(rootOf(*role).getContextOverlay(), nullptr);
        ASSERT_NE(role->lookupObject(uid), nullptr);
        // Each role's copy must still hang in that role's own overlay layer.
        EXPECT_EQ(role->lookupObject(uid)->getParent(), controllerOf(*role).overlayLayer.get());
    }
}

}  // namespace
