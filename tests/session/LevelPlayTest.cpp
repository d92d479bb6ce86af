#include <gtest/gtest.h>

#include <cmath>

#include "appdata/Global.h"
#include "effects/WarningStrip.h"
#include "level/EditorCameraRailNode.h"
#include "level/EditorLayer.h"
#include "level/EditorLevel.h"
#include "level/EditorTriggerPoint.h"
#include "media/Camera.h"
#include "objects/GroupDelay.h"
#include "session/CameraRail.h"
#include "support/SampleLevel.h"
#include "support/SessionFixture.h"
#include "support/TestResources.h"
#include "support/TestWave.h"
#include "waves/PlanetData.h"
#include "waves/WavePrefab.h"
#include "waves/WaveTable.h"

namespace {

using S = GameController::State;

// The session flies the water planet (planet 3) over the sample level.
class LevelPlay : public SessionFixture {
protected:
    static constexpr int32_t kLevelPlanet = 3;

    void SetUp() override
    {
        SessionFixture::SetUp();
        // The planet's waves are played from its level, as in the campaign.
        WaveTable::forcedClass = &WavePrefab::classRecord;
        global->profileManager.getCurrentProfile().startingPlanet = kLevelPlanet + 1;
        // The debug drawing of the level play also draws the controller's crosshair.
        static constexpr std::u16string_view kLevelResources[] = {u"chick", u"warningStrip", u"debugCircle", u"crosshair"};
        declareArchiveResources(kLevelResources);
    }

    void mountLevel(const std::vector<uint8_t>& bytes)
    {
        SampleLevel::mountAs(PlanetData::getLevelFileName(kLevelPlanet), bytes, folder.path / "levels.wad");
    }

    static int32_t countOf(const VyrBase* group, const RuntimeClass& objectClass)
    {
        int32_t count = 0;
        for (BasicLink* child = group->firstChild; child; child = child->next) {
            count += static_cast<VyrBase*>(child)->getClass()->isKindOf(&objectClass) ? 1 : 0;
        }
        return count;
    }
    CameraRail& railOf(NetRole& role) { return *controllerOf(role).getCameraRail(); }

    // The scenery layers the peer took into its scene stand where its level camera does, scaled by their parallax
    // (the sample's: half behind, twice in front).
    void expectLayersFollowTheCamera(NetRole& role)
    {
        const GameController& gc = controllerOf(role);
        const V3 camera = gc.getLevel()->camera->position;
        const std::pair<const SessionScene::Group*, float> layers[] = {{&gc.rearParallaxLayer, 0.5f},
                                                                       {&gc.rearLayer, 1},
                                                                       {&gc.frontLayer, 1},
                                                                       {&gc.frontParallaxLayer, 2}};
        for (const auto& [group, parallax] : layers) {
            const auto* layer = dynamic_cast<const EditorLayer*>(static_cast<VyrBase*>((*group)->firstChild));
            ASSERT_NE(layer, nullptr);
            EXPECT_FLOAT_EQ(layer->camera->position.x, parallax * camera.x) << parallax;
            EXPECT_FLOAT_EQ(layer->camera->position.y, parallax * camera.y) << parallax;
            EXPECT_FLOAT_EQ(layer->camera->target.x, parallax * camera.x) << parallax;
        }
    }
};

TEST_F(LevelPlay, ThePlanetsLevelIsFlownAlongItsRailWithItsTriggersOnEveryPeer)
{
    mountLevel(SampleLevel::file());
    startGame(1);
    ASSERT_TRUE(runToState(S::STATE_WAVE_IN_PROGRESS));
    for (NetRole* role : {static_cast<NetRole*>(&serverRole()), static_cast<NetRole*>(&client())}) {
        GameController& gc = controllerOf(*role);
        ASSERT_NE(gc.getLevel(), nullptr);
        EXPECT_EQ(gc.getLevel()->loadedPlanet, kLevelPlanet);
        // The layers went into the scene; the lists stayed in the document.
        EXPECT_EQ(gc.rearParallaxLayer->countChildren(), 1);
        EXPECT_EQ(gc.frontParallaxLayer->countChildren(), 1);
        EXPECT_EQ(gc.getLevel()->layers[0], nullptr);
        // The wave starts with the camera on its rail node.
        EXPECT_NEAR(railOf(*role).railDistance, 800.0f, 20.0f);
        // The camera travels the rail the level numbered, and level objects read its distance from the controller.
        const std::vector<EditorCameraRailNode*> levelNodes = gc.getLevel()->railNodes();
        const std::vector<CameraRail::Node>& railNodes = railOf(*role).getGeometry().getNodes();
        ASSERT_EQ(railNodes.size(), levelNodes.size());
        for (size_t i = 0; i < railNodes.size(); ++i) {
            EXPECT_EQ(railNodes[i].waveIndex, levelNodes[i]->waveIndex) << i;
            EXPECT_EQ(railNodes[i].segmentLength, levelNodes[i]->segmentLength) << i;
            EXPECT_EQ(railNodes[i].startDistance, levelNodes[i]->railDistance) << i;
        }
        EXPECT_EQ(gc.railDistance, railOf(*role).railDistance);
    }

    // The camera follows the rail and the level's cameras follow the camera, on every peer.
    frames(60);
    const float serverX = railOf(serverRole()).cameraPoint.x;
    EXPECT_GT(serverX, SampleLevel::kNodeX[1]);
    EXPECT_FLOAT_EQ(serverController().getLevel()->camera->position.x, serverX);
    EXPECT_NEAR(controllerOf(client()).getLevel()->camera->position.x, serverX, 5.0f);
    expectLayersFollowTheCamera(serverRole());
    expectLayersFollowTheCamera(client());

    // Passing rail distance 1000, the trigger spawns the group on every peer alike and the zone shows its banner
    // on the client only.
    ASSERT_TRUE(runUntil([&] { return railOf(serverRole()).railDistance > SampleLevel::kTriggerDistance + 20; }, 600));
    frames(3);
    EXPECT_TRUE(serverController().getLevel()->findTriggerPointByUID(SampleLevel::kTriggerUID)->fired);
    EXPECT_TRUE(controllerOf(client()).getLevel()->findTriggerPointByUID(SampleLevel::kTriggerUID)->fired);
    const GameController& server = serverController();
    ASSERT_EQ(countOf(server.enemyGroup, GroupDelay::classRecord), 1);
    EXPECT_EQ(countOf(controllerOf(client()).enemyGroup, GroupDelay::classRecord), 1);
    EXPECT_TRUE(clientsHoldWorld());
    EXPECT_EQ(countOf(server.particleGroup, WarningStrip::classRecord), 0);
    EXPECT_EQ(countOf(controllerOf(client()).particleGroup, WarningStrip::classRecord), 1);
    // With debug drawing the level's objects show their rail, links and circles, and every collision circle shows.
    vyr->engineFlags |= 0x100;
    renderFrame();
    vyr->engineFlags &= ~0x100;

    // Once the wave is over, it still does not end before the camera has reached the next wave's rail section.
    clearEnemies();
    frames(60);
    EXPECT_EQ(server.state, S::STATE_WAVE_IN_PROGRESS);
    EXPECT_EQ(railOf(serverRole()).railIndex, 1);
    int32_t railIndexAtEnd = -1;
    ASSERT_TRUE(runUntil(
        [&] {
            railIndexAtEnd = railOf(serverRole()).railIndex;
            return server.state != S::STATE_WAVE_IN_PROGRESS;
        },
        1200));
    EXPECT_EQ(railIndexAtEnd, 2);
}

TEST_F(LevelPlay, APlayerJoiningWhileTheCameraTravelsGetsTheRailsStateAndKeepsUp)
{
    mountLevel(SampleLevel::file());
    startGame(1);
    ASSERT_TRUE(runToState(S::STATE_WAVE_IN_PROGRESS));
    frames(60);
    addPlayer();
    const CameraRail& served = railOf(serverRole());
    const CameraRail& joined = railOf(client(1));
    EXPECT_EQ(joined.railIndex, served.railIndex);
    EXPECT_GT(joined.railCruiseSpeed, 0.0f);
    EXPECT_EQ(joined.railCruiseSpeed, served.railCruiseSpeed);
    EXPECT_EQ(joined.railAcceleration, served.railAcceleration);
    frames(30);
    EXPECT_NEAR(joined.railDistance, served.railDistance, 5.0f);
    EXPECT_NEAR(controllerOf(client(1)).railDistance, serverController().railDistance, 5.0f);
    EXPECT_NEAR(controllerOf(client(1)).getLevel()->camera->position.x, served.cameraPoint.x, 5.0f);
    expectLayersFollowTheCamera(client(1));
}

TEST_F(LevelPlay, ARefusedLevelFileLeavesThePlanetWithoutALevel)
{
    // Without its level a level wave would be over at once: enemies of their own keep this one in play.
    WaveTable::forcedClass = &TestWave::classRecord;
    const std::string notALevel = "not a level";
    mountLevel(std::vector<uint8_t>(notALevel.begin(), notALevel.end()));
    startGame(1);
    ASSERT_TRUE(runToState(S::STATE_WAVE_IN_PROGRESS));
    EXPECT_EQ(serverController().getLevel(), nullptr);
    EXPECT_FALSE(serverController().hasLevel());
    EXPECT_NE(logText().find("refused"), std::string::npos) << logText();
}

}  // namespace
