#include <functional>
#include <string>
#include <vector>

#include "appdata/Global.h"
#include "appdata/UserFiles.h"
#include "core/SystemUtils.h"
#include "objects/PlayerDock.h"
#include "player/PlayerObject.h"
#include "player/SatelliteWeapon.h"
#include "support/SessionFixture.h"
#include "support/TestResources.h"

namespace {

using S = GameController::State;

// A solo game whose ship carries satellites when the wave ends (and the game is saved).
class SavedSatellites : public SessionFixture {
protected:
    void SetUp() override
    {
        SessionFixture::SetUp();
        declareAllArchiveResources();
    }

    // How many refused wave saves were kept aside so far ("<file>.damaged", then ".damaged.1" ..).
    static size_t countRefusals()
    {
        const std::u16string path = global->profileManager.getCurrentProfile().getSavegameFile(0);
        size_t count = 0;
        while (count < 10 && somethingAt(damagedCopyName(path, int(count)))) {
            ++count;
        }
        return count;
    }

    std::vector<PlayerDock*> docksOf(PlayerInfo* player)
    {
        std::vector<PlayerDock*> docks;
        auto* ship = static_cast<PlayerObject*>(player->getShip());
        for (BasicLink* child = ship->getDocks()->firstChild; child; child = child->next) {
            docks.push_back(static_cast<PlayerDock*>(child));
        }
        return docks;
    }

    // Plays the first wave with a satellite of each type (-1: a bare satellite) docked in the usable docks (the two
    // front ones, and the rear left one that the profile unlocked), then sets on the server how many shots each has
    // fired, and ends the game once the wave's save is written.
    void saveWithSatellites(const std::vector<int32_t>& types, int32_t fired)
    {
        global->profileManager.getCurrentProfile().unlockableSwitch[unlockables::kDockRearLeft] = 1;
        startGame(1);
        ASSERT_TRUE(runToState(S::STATE_WAVE_IN_PROGRESS));
        const std::vector<PlayerDock*> docks = docksOf(playerOf(0));
        const size_t usable[] = {0, 2, 4};
        std::vector<Satellite*> docked;
        onServer([&] {
            for (size_t i = 0; i < types.size(); ++i) {
                Satellite* satellite = types[i] >= 0 ? Satellite::drop(types[i], V3(0, 0, 0))
                                                     : createRegistered<Satellite>(serverController().satelliteGroup,
                                                                                   [](Satellite& s) { s.kind = 1; });
                docks[usable[i]]->dock(satellite);
                docked.push_back(satellite);
            }
        });
        frames(3);
        onServer([&] {
            for (Satellite* satellite : docked) {
                if (auto* armed = dynamic_cast<SatelliteWeapon*>(satellite)) {
                    armed->shotsFired = fired;
                }
            }
        });
        clearEnemies();
        ASSERT_TRUE(runToState(S::STATE_WAVE_SETUP));
        endGame();
    }
};

TEST_F(SavedSatellites, DockedSatellitesComeBackWithTheirShotsAndTheUnlockedDocks)
{
    saveWithSatellites({Satellite::ROCKET, Satellite::MICROGUN, Satellite::FLUGUN}, 2);
    startGame(1);
    ASSERT_TRUE(serverController().resumedFromSave);
    frames(3);
    for (PlayerInfo* player : {playerOf(0), playerOf(0, &client())}) {
        const std::vector<PlayerDock*> docks = docksOf(player);
        ASSERT_EQ(docks.size(), 6u);
        const int32_t expected[] = {Satellite::ROCKET, -1, Satellite::MICROGUN, -1, Satellite::FLUGUN, -1};
        for (size_t i = 0; i < docks.size(); ++i) {
            SCOPED_TRACE(i);
            auto* satellite = static_cast<SatelliteWeapon*>(docks[i]->getSatellite());
            ASSERT_EQ(satellite ? satellite->type : -1, expected[i]);
            if (satellite) {
                EXPECT_EQ(satellite->shotsFired, 2);
                EXPECT_EQ(satellite->getDock(), docks[i]);
                EXPECT_EQ(satellite->playerOwner.get(), player);
            }
        }
        // The dock bought in the career store is usable in the new game; the others stay locked.
        EXPECT_FALSE(docks[4]->locked);
        EXPECT_TRUE(docks[5]->locked);
    }
}

// A saved satellite that says it fired more shots than it holds, or that is of no known kind, spoils the whole
// saved game: nothing of it is loaded and a new game begins.
TEST_F(SavedSatellites, ASatelliteOfNoKindOrWithTooManyShotsIsRefusedWhole)
{
    struct Spoiled {
        const char* what;
        std::vector<int32_t> types;
        int32_t fired;
    };
    const Spoiled saves[] = {
        {"too many shots", {Satellite::MICROGUN, Satellite::ROCKET}, 500},
        {"negative shots", {Satellite::MICROGUN, Satellite::ROCKET}, -1},
        {"no kind", {Satellite::MICROGUN, -1}, 0},
    };
    for (const Spoiled& spoiled : saves) {
        SCOPED_TRACE(spoiled.what);
        saveWithSatellites(spoiled.types, spoiled.fired);
        const size_t refusals = countRefusals();
        startGame(1);
        EXPECT_EQ(countRefusals(), refusals + 1);
        EXPECT_EQ(serverController().wave, 0);
        for (PlayerDock* dock : docksOf(playerOf(0))) {
            EXPECT_EQ(dock->getSatellite(), nullptr);
        }
        EXPECT_EQ(serverController().satelliteGroup->countChildren(), 0);
        endGame();
        global->profileManager.getCurrentProfile().savedGameExists.fill(0);
    }
}

}  // namespace
