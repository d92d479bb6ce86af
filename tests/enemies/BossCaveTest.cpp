#include <gtest/gtest.h>

#include <vector>

#include "appdata/Global.h"
#include "base/CollisionCircle.h"
#include "core/Vyr.h"
#include "effects/BeamEffect.h"
#include "effects/BeamSkin.h"
#include "enemies/BossCaveA.h"
#include "enemies/BulletPollen.h"
#include "enemies/CrystalLaunched.h"
#include "level/EditorEnemyBossCave.h"
#include "level/EditorLevel.h"
#include "level/EditorTriggerPoint.h"
#include "level/LevelFile.h"
#include "media/Camera.h"
#include "media/VyrGraphics.h"
#include "objects/CollectibleCoin.h"
#include "objects/CollectibleGift.h"
#include "objects/Satellite.h"
#include "player/PlayerObject.h"
#include "scene/BlenderCamera.h"
#include "scene/ContextBlender.h"
#include "support/SampleLevel.h"
#include "support/SessionFixture.h"
#include "support/TestResources.h"
#include "waves/PlanetData.h"
#include "waves/WavePrefab.h"
#include "waves/WaveTable.h"

namespace {

// The cave planet flown over the sample level, whose trigger also brings in a cave boss placed in the level.
class BossCave : public SessionFixture {
protected:
    static constexpr int32_t kCavePlanet = 5;
    static constexpr int32_t kBossUID = 60;
    static constexpr int32_t kBossTriggerSlot = 2;

    void SetUp() override
    {
        SessionFixture::SetUp();
        // The planet's waves are played from its level, as in the campaign.
        WaveTable::forcedClass = &WavePrefab::classRecord;
        global->profileManager.getCurrentProfile().startingPlanet = kCavePlanet + 1;
        declareAllArchiveResources();
        EditorLevel* level = SampleLevel::build();
        auto* boss = new EditorEnemyBossCave;
        boss->editorObjectUID = kBossUID;
        level->miscList->addChild(boss);
        level->findTriggerPointByUID(SampleLevel::kTriggerUID)->setTarget(kBossTriggerSlot, boss);
        level->netPostReplicate();
        SampleLevel::mountAs(PlanetData::getLevelFileName(kCavePlanet), LevelFile::write(*level),
                             folder.path / "levels.wad");
        delete level;
    }

    template <class T>
    static int32_t countIn(const VyrBase& node)
    {
        int32_t count = 0;
        for (BasicLink* child = node.firstChild; child; child = child->next) {
            auto* object = dynamic_cast<T*>(static_cast<VyrBase*>(child));
            count += object && !object->bPendingDelete ? 1 : 0;
        }
        return count;
    }

    BossCaveA* bossOn(NetRole& role)
    {
        for (const auto& [uid, object] : role.objects) {
            if (auto* boss = dynamic_cast<BossCaveA*>(object); boss && !boss->bPendingDelete) {
                return boss;
            }
        }
        return nullptr;
    }

    // A shot lands while the server's scene ticks: the boss, whose death drops what it carries only where it is
    // seen, is seen through the scene's camera (between frames the last camera used may be a scenery layer's).
    void hit(BossCaveA& boss, int32_t damage)
    {
        onServer([&] {
            Camera* const outer = Camera::active;
            Camera::active = serverController().scene->camera;
            auto* circle = static_cast<CollisionCircle*>(boss.collisionCircles.firstChild);
            circle->damageHost(playerOf(0)->getShip(), damage, 0, false, boss.position);
            Camera::active = outer;
        });
    }
};

TEST_F(BossCave, TheLevelsBossWaitsGlidesInAndCyclesItsAttacksStagesAndDeathOnEveryPeer)
{
    startGame(1);
    ASSERT_TRUE(runUntil([&] { return bossOn(serverRole()) != nullptr; }, 1200));
    BossCaveA* boss = bossOn(serverRole());
    EXPECT_EQ(boss->health, BossCaveA::kHealth);
    EXPECT_EQ(boss->points, 120000);
    frames(1);
    EXPECT_FLOAT_EQ(boss->position.y, -4096);
    const BossCaveA* shown = copyOn(client(), boss);
    ASSERT_NE(shown, nullptr);

    // 4 s parked, the entrance, a satellite, then pollen, a move, the warned thrust, a move, the fan, a move...
    const VyrBase& satellites = *serverController().satelliteGroup;
    const int32_t satellitesBefore = countIn<Satellite>(satellites);
    std::vector<int32_t> order;
    std::vector<double> at;
    double t = 0;
    int32_t last = boss->state;
    int32_t pollen = 0;
    int32_t thrust = 0;
    int32_t fan = 0;
    bool movesAgree = true;
    int32_t satellitesLeft = 0;
    float stop = boss->curveStop;
    ASSERT_TRUE(runUntil(
        [&] {
            t += kStep;
            const float oldStop = stop;
            stop = boss->curveStop;
            if (boss->state == last) {
                return false;
            }
            last = boss->state;
            order.push_back(last);
            at.push_back(t);
            frames(1);
            t += kStep;
            if (last == BossCaveA::SATELLITE) {
                satellitesLeft = countIn<Satellite>(satellites);
            } else if (last == BossCaveA::POLLEN && pollen == 0) {
                pollen = countIn<BulletPollen>(*controllerOf(client()).enemyBulletGroup);
            } else if (last == BossCaveA::THRUST) {
                thrust = countIn<CrystalLaunched>(*shown);
            } else if (last == BossCaveA::FAN) {
                fan = countIn<CrystalLaunched>(*shown);
            } else if (last == BossCaveA::MOVE && order.size() > 3) {
                // Each move stops in the curve's middle half; pulses run the way it goes, alike on the client.
                movesAgree = movesAgree && boss->curveStop >= 0.25f && boss->curveStop <= 0.75f &&
                             shown->curveStop == boss->curveStop && shown->pulseReversed == (oldStop > boss->curveStop);
            }
            return order.size() == 10;
        },
        int(90 / kStep)));
    EXPECT_EQ(order, (std::vector<int32_t>{1, 2, 4, 3, 5, 6, 3, 7, 3, 4}));
    EXPECT_NEAR(at[0], 4.0, 0.1);
    EXPECT_NEAR(at[1] - at[0], 5.0, 0.05);
    EXPECT_NEAR(at[2] - at[1], 0.5, 0.05);
    EXPECT_NEAR(at[3] - at[2], 3.0, 0.05);
    EXPECT_NEAR(at[5] - at[4], 1.0, 0.05);
    EXPECT_EQ(satellitesLeft, satellitesBefore + 1);
    EXPECT_EQ(pollen, BossCaveA::kPollen);
    EXPECT_GE(thrust, 1);
    EXPECT_GE(fan, BossCaveA::kFanCrystals);
    EXPECT_TRUE(movesAgree);
    EXPECT_TRUE(clientsHoldWorld());

    // One hit from full health to below a quarter raises the stage once and drops a single gift.
    const int32_t gifts = countIn<CollectibleGift>(*serverController().collectibleGroup);
    hit(*boss, BossCaveA::kHealth - 30000);
    frames(2);
    EXPECT_EQ(boss->damageStage, 3);
    EXPECT_EQ(copyOn(client(), boss)->damageStage, 3);
    EXPECT_EQ(countIn<CollectibleGift>(*serverController().collectibleGroup), gifts + 1);

    // Killed, it clears the enemy bullets, takes its crystals along and leaves its coins and a satellite.
    const int32_t satellitesAlive = countIn<Satellite>(satellites);
    hit(*boss, BossCaveA::kHealth);
    frames(2);
    EXPECT_EQ(bossOn(client()), nullptr);
    EXPECT_EQ(countIn<CollectibleCoin>(*serverController().collectibleGroup), 20);
    EXPECT_EQ(countIn<Satellite>(satellites), satellitesAlive + 1);
    EXPECT_EQ(countIn<BulletPollen>(*controllerOf(client()).enemyBulletGroup), 0);
    for (const auto& [uid, object] : client().objects) {
        EXPECT_EQ(dynamic_cast<CrystalLaunched*>(object), nullptr);
    }
    // The death shakes the background where it is shown: on the clients, not on the server.
    EXPECT_FLOAT_EQ(controllerOf(client()).scene->getBlenderCamera()->shakeAmplitude, 0.12f);
    EXPECT_NE(serverController().scene->getBlenderCamera()->shakeAmplitude, 0.12f);
}

// The warning points down the screen and reaches across its height, whatever the zoom scales it by.
TEST_F(BossCave, TheWarningBeamIsAsLongAsTheScreenIsHigh)
{
    startGame(1);
    auto* boss = spawn<BossCaveA>(&GameController::enemyGroup, [](BossCaveA* made) { made->construct(); });
    controllerOf(client()).zoomFactor = 2.0f;
    onServer([&] { boss->attack(boss->position, BossCaveA::ATTACK_WARNING); });
    frames(2);
    std::vector<BeamEffect*> beams;
    for (BasicLink* child = controllerOf(client()).particleGroup->firstChild; child; child = child->next) {
        if (auto* beam = dynamic_cast<BeamEffect*>(static_cast<VyrBase*>(child))) {
            beams.push_back(beam);
        }
    }
    ASSERT_EQ(beams.size(), 1u);
    EXPECT_FLOAT_EQ(beams[0]->beamSkin()->width, static_cast<float>(vyr->pVyrGraphics->virtualHeight));
    EXPECT_FLOAT_EQ(beams[0]->scale.x, 2.0f);
}

TEST_F(BossCave, ACaveBossCopiedWithoutItsConstructCallIgnoresItsScriptAndAttacks)
{
    startGame(1);
    // What a faulty or hostile peer can send: the object, then state changes and attacks, but no construct call.
    auto* boss = spawn<BossCaveA>(&GameController::enemyGroup, [](BossCaveA*) {});
    for (int32_t state = 1; state <= 7; ++state) {
        onServer([&] {
            boss->local_gotoState(state, 0);
            boss->attack(boss->position, state % 4);
        });
        frames(1);
    }
    EXPECT_EQ(copyOn(client(), boss)->state, 7);
}

}  // namespace
