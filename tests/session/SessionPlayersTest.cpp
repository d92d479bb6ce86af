#include "support/GameFixture.h"

namespace {

using SessionPlayers = GameFixture;

TEST_F(SessionPlayers, PlayersTakeTheLowestFreeIdAndLeaveTheirRecordOnEveryPeer)
{
    startGame(3);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(playerOf(i)->playerId, int32_t(i));
        EXPECT_EQ(playerOf(i, &client(0))->playerId, int32_t(i));
    }
    EXPECT_EQ(playerOf(1)->name, u"Bob");
    const int32_t leaving = playerOf(1)->objectUID;

    clients.erase(clients.begin() + 1);
    ASSERT_TRUE(runUntil([&] { return rootOf(serverRole()).countPlayers() == 2; }, 600));
    frames(3);
    EXPECT_EQ(client(0).lookupObject(leaving), nullptr);
    EXPECT_EQ(client(1).lookupObject(leaving), nullptr);

    addPlayer();
    EXPECT_EQ(playerOf(2)->playerId, 1);
    EXPECT_EQ(rootOf(client(0)).countPlayers(), 3);
    onClient([&] { EXPECT_EQ(rootOf(client(2)).findLocalPlayerInfo(), playerOf(2, &client(2))); }, 2);
}

}  // namespace
