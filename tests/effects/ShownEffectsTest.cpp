#include <gtest/gtest.h>

#include "TestSheets.h"
#include "effects/DebrisEmitter.h"
#include "effects/ShowEffect.h"
#include "support/GameFixture.h"

namespace {

// A hosted game with two local players, the second the machine's secondary client.
class ShownEffects : public GameFixture {
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        sheets.declareAll();
        startGame(2);
        client(1).bSecondaryLocalClient = true;
    }

    void TearDown() override
    {
        sheets.clear();
        GameFixture::TearDown();
    }

    // What a body that runs on every peer does for a hit: debris at the hit point.
    static DebrisEmitter* sprayDebris()
    {
        return showEffect(&GameController::particleGroup,
                          [] { return new DebrisEmitter(7, 6, 10, 20, 0, 1, 2, 100, 200, 1, 2, true, 1, 0); });
    }

    TestSheets sheets;
};

} // namespace

TEST_F(ShownEffects, OnlyTheShowingClientMakesThemAndNothingIsRegistered)
{
    DebrisEmitter* shown = nullptr;
    onServer([&] { EXPECT_EQ(sprayDebris(), nullptr); });
    onClient([&] { shown = sprayDebris(); }, 0);
    onClient([&] { EXPECT_EQ(sprayDebris(), nullptr); }, 1);
    // Outside any role (and without a game) nothing is shown either.
    EXPECT_EQ(sprayDebris(), nullptr);

    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->getParent(), controllerOf(client(0)).particleGroup);
    EXPECT_EQ(shown->countChildren(), 6);
    EXPECT_EQ(shown->objectUID, -1);
    for (BasicLink* piece = shown->firstChild; piece != nullptr; piece = piece->next) {
        EXPECT_EQ(static_cast<VyrBase*>(piece)->objectUID, -1);
    }
    EXPECT_EQ(serverController().particleGroup->firstChild, nullptr);
    EXPECT_EQ(controllerOf(client(1)).particleGroup->firstChild, nullptr);

    // The worlds still agree, and the effect plays out and goes in the client's world alone.
    frames(5);
    EXPECT_TRUE(clientsHoldWorld());
    EXPECT_TRUE(runUntil([&] { return controllerOf(client(0)).particleGroup->firstChild == nullptr; }, 600));
}
