#include <vector>

#include "appdata/GameIds.h"
#include "core/Vyr.h"
#include "media/VyrGraphics.h"
#include "platform/gfx/GfxDevice.h"
#include "player/PlayerObject.h"
#include "player/SuperMine.h"
#include "player/SuperMissile.h"
#include "player/SuperWeapon.h"
#include "support/ArmsFixture.h"
#include "support/TestResources.h"

namespace {

// Draws nothing; notes how many draw calls the frame had made when it was drawn.
class DrawnAfterProbe : public SuperWeapon {
public:
    void render() override { drawCallsBefore = vyr->pVyrGraphics->dxDevice->drawCalls(); }
    int32_t drawCallsBefore = -1;
};

// Player 0's ship alive below a row of enemies, with an enemy shot in flight.
class SuperWeaponTest : public ArmsFixture {
protected:
    void SetUp() override
    {
        ArmsFixture::SetUp();
        declareAllArchiveResources();
        giveShip(0, V3(0, -150, 0));
        for (float x : {-100.0f, 0.0f, 100.0f}) {
            enemies.push_back(craftAt(x, 100, 10, true));
        }
        enemyShot = spawn<TestCraft>(&GameController::enemyBulletGroup, [](TestCraft* c) { c->setPosition(0, 50); });
        frames(2);
    }

    // The press arrives as an input message of the next frame would.
    void press()
    {
        holdButton(0, PlayerInfo::BUTTON_MISSILE, true);
        playerOf(0)->lastInputFrame = vyr->frameCounter + 1;
        frame();
        holdButton(0, PlayerInfo::BUTTON_MISSILE, false);
        frame();
    }

    void setMissiles(int32_t count)
    {
        onServer([&] { playerOf(0)->setMissiles(count); });
        frames(2);
    }

    // On every peer: every enemy took the blast once and the enemy shot is gone.
    void expectBlast()
    {
        for (NetRole* role : {static_cast<NetRole*>(&serverRole()), static_cast<NetRole*>(&client(0))}) {
            for (TestCraft* enemy : enemies) {
                EXPECT_EQ(copyOn(*role, enemy)->damageTaken, 10000);
            }
            EXPECT_EQ(controllerOf(*role).enemyBulletGroup->countChildren(), 0);
        }
    }

    std::vector<TestCraft*> enemies;
    TestCraft* enemyShot = nullptr;
};

TEST_F(SuperWeaponTest, TheMissileButtonSpendsAMissileThatFliesToTheCentreAndBlastsEveryEnemy)
{
    setMissiles(1);
    press();
    EXPECT_EQ(playerOf(0)->missiles, 0);
    EXPECT_EQ(playerOf(0, &client(1))->missiles, 0);
    EXPECT_EQ(serverController().waveStats.missilesUsed, 1);
    ASSERT_EQ(flightsIn(&GameController::playerBulletGroup).size(), 1u);
    EXPECT_EQ(flightsIn(&GameController::playerBulletGroup)[0].kind, u"SuperMissile");
    frames(10);
    renderFrame();
    // No missile left: a press does nothing.
    press();
    EXPECT_EQ(controllerOf(client(0)).playerBulletGroup->countChildren(), 1);
    ASSERT_TRUE(runUntil([&] { return serverController().playerBulletGroup->countChildren() == 0; },
                         static_cast<int>(3.0 / kStep)));
    frames(3);
    expectBlast();
}

TEST_F(SuperWeaponTest, WithMineBombsUnlockedTheShotIsAMineThatGoesOffAfterASecond)
{
    for (NetRole* role :
         {static_cast<NetRole*>(&serverRole()), static_cast<NetRole*>(&client(0)), static_cast<NetRole*>(&client(1))}) {
        controllerOf(*role).unlockables[unlockables::kAlternativeSuper] = 1;
    }
    setMissiles(2);
    press();
    const std::vector<Flight> flights = flightsIn(&GameController::playerBulletGroup);
    ASSERT_EQ(flights.size(), 1u);
    EXPECT_EQ(flights[0].kind, u"SuperMine");
    EXPECT_NEAR(flights[0].y, -150, 1.0f);
    frames(static_cast<int>(0.9 / kStep));
    EXPECT_EQ(copyOn(client(0), enemies[0])->damageTaken, 0);
    frames(static_cast<int>(0.2 / kStep));
    frames(3);
    expectBlast();
    EXPECT_EQ(playerOf(0)->missiles, 1);
}

// The ship draws its super weapon after its weapon and before its picture, which draws over it.
TEST_F(SuperWeaponTest, TheShipDrawsItsSuperWeaponUnderItsPicture)
{
    PlayerObject* seen = copyOn(client(0), PlayerObject::shipOf(playerOf(0)));
    ASSERT_EQ(seen->getAddons()->countChildren(), 0);
    GfxDevice& device = *vyr->pVyrGraphics->dxDevice;
    onClient([&] {
        device.resetStatistics();
        seen->visual.render();
        const int32_t pictureCalls = device.drawCalls();
        ASSERT_GT(pictureCalls, 0);
        DrawnAfterProbe probe;
        VyrBase* own = seen->superWeapon.get();
        seen->superWeapon.set(&probe);
        device.resetStatistics();
        seen->render();
        seen->superWeapon.set(own);
        ASSERT_GE(probe.drawCallsBefore, 0) << "not drawn";
        EXPECT_GE(device.drawCalls() - probe.drawCallsBefore, pictureCalls);
    });
}

}  // namespace
