/*
 * Puts a ship at a height in the level, lets three frames pass and compares its state with the
 * row's. The height is turned into play coordinates on the server before the ship is given. The
 * first two rows share one height, so only the shield can decide between dying and living.
 */
#include "base/CollisionCircle.h"
#include "level/LevelSpace.h"
#include "player/PlayerObject.h"
#include "support/PlanetLevelPlay.h"

namespace {

using ShipOnTerrain = PlanetLevelPlay;

TEST_F(ShipOnTerrain, AShipFlyingIntoTheLevelsTerrainCrashesUnlessItIsShielded)
{
    struct Case {
        const char* what;
        float levelY;
        bool shielded;
        bool dies;
    };
    const Case cases[] = {
        {"in the rock", PlanetLevel::kTerrainTop - 5, false, true},
        {"in the rock with the entry's ring", PlanetLevel::kTerrainTop - 5, true, false},
        {"clear of the rock", PlanetLevel::kTerrainTop + 60, false, false},
    };
    // The camera looks at the top of the terrain, which thus lies in the middle of the playing area.
    moveCamera(V3(0, PlanetLevel::kTerrainTop, 0), 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        V3 at;
        onServer([&] { at = LevelSpace::toPlay(V3(0, c.levelY, 0)); });
        PlayerObject* ship = giveShip(0, at);
        if (c.shielded) {
            onServer([&] { ship->giveInvulnerability(3.0f); });
        }
        frames(3);
        EXPECT_EQ(ship->state, c.dies ? PlayerObject::STATE_DYING : PlayerObject::STATE_ALIVE);
        // The client's copy must exist and agree with the server's ship, whatever the outcome.
        const PlayerObject* seen = copyOn(client(0), ship);
        ASSERT_NE(seen, nullptr);
        EXPECT_EQ(seen->state, ship->state);
    }
}

}  // namespace
