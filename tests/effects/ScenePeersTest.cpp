#include <gtest/gtest.h>

#include <memory>

#include "TestTerrain.h"

#include "widgets/RingShape.h"
#include "support/EnemySession.h"
#include "base/EffectSupport.h"
#include "level/SceneryRotatingQuad.h"
#include "level/SceneryTerrainDeco.h"
#include "effects/TerrainDecoSkin.h"
#include "objects/AnimatorVasePolyp.h"
#include "objects/BendingPlant.h"
#include "objects/VasePolypDefinition.h"

namespace {

class CountingPlant : public BendingPlant {
public:
    void addBendImpulse(float intensity, double timeFactor) override
    {
        ++impulses;
        lastIntensity = intensity;
        lastTimeFactor = timeFactor;
    }

    int impulses = 0;
    float lastIntensity = 0;
    double lastTimeFactor = 0;
};

// Scenery and its animators in a hosted game: the server's world and the client's that shows it.
class ScenePeers : public EnemySession {
protected:
    void SetUp() override
    {
        EnemySession::SetUp();
        declareSheet(u"quorvane", 1);
        sounds.push_back(std::make_unique<Sound>(0, 1, utf8ToWide((folder.path / "blip.ogg").string())));
        vyr->pResourceManager->addResource(sounds.back().get(), u"vasePolypSpawn");
        startGame(1);
    }
};

TEST_F(ScenePeers, APolypConvulsesOnTheClientOnlyAfterItsDelayAndThenWithPauses)
{
    for (int32_t convulsions : {3, 0}) {
        CountingPlant serverPlant;
        CountingPlant clientPlant;
        VasePolypDefinition serverDefinition{{convulsions, 2.0f, 1.5, 0.5, 0.25}, V3(10, 0, 0), &serverPlant};
        VasePolypDefinition clientDefinition = serverDefinition;
        clientDefinition.pScenery = &clientPlant;
        auto* animator = spawn<AnimatorVasePolyp>(&GameController::levelObjectGroup,
                                                  [&](AnimatorVasePolyp* a) { a->setDefinition(&serverDefinition); });
        frames(2);
        AnimatorVasePolyp* copy = copyOn(client(), animator);
        ASSERT_NE(copy, nullptr);
        copy->setDefinition(&clientDefinition);
        EXPECT_EQ(copy->timeLeft, 0.5);
        frames(29);
        EXPECT_EQ(clientPlant.impulses, 0);
        frames(2);
        EXPECT_EQ(clientPlant.impulses, convulsions > 0 ? 1 : 0);
        frames(60);
        EXPECT_EQ(clientPlant.impulses, convulsions);
        EXPECT_EQ(copy->convulsionsDone, convulsions);
        EXPECT_EQ(serverPlant.impulses, 0);
        if (convulsions > 0) {
            EXPECT_EQ(clientPlant.lastIntensity, 2.0f);
            EXPECT_EQ(clientPlant.lastTimeFactor, 1.5);
        }
        const int32_t uid = animator->objectUID;
        onServer([&] { animator->bPendingDelete = true; });
        frames(3);
        EXPECT_EQ(client().lookupObject(uid), nullptr);
    }
}

TEST_F(ScenePeers, AJoiningPeerBuildsTheDiscOfTheReplicatedPicture)
{
    auto* disc = spawn<SceneryRotatingQuad>(&GameController::levelObjectGroup, [&](SceneryRotatingQuad* d) {
        d->pRefQuad = static_cast<Quad*>(findFrame(u"spawner:2"));
        d->rotationRate = 0.5f;
        d->timeFactor = 2.0;
        d->setPosition(V3(40, -20, 0));
    });
    addPlayer();
    SceneryRotatingQuad* copy = copyOn(client(1), disc);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->pRefQuad, findFrame(u"spawner:2"));
    EXPECT_EQ(copy->rotationRate, 0.5f);
    EXPECT_EQ(copy->timeFactor, 2.0);
    EXPECT_EQ(copy->position, V3(40, -20, 0));
    ASSERT_NE(dynamic_cast<RingShape*>(copy->pSkin), nullptr);
    EXPECT_EQ(copy->disc()->pTexture, disc->pRefQuad->pTexture);
}

TEST_F(ScenePeers, ADecorationsConstructionReachesThePeersThatHoldTheWorld)
{
    auto* terrain = spawn<TestTerrain>(&GameController::levelObjectGroup, [](TestTerrain*) {});
    auto* deco = spawn<SceneryTerrainDeco>(&GameController::levelObjectGroup, [&](SceneryTerrainDeco* d) {
        d->construct(terrain, static_cast<Quad*>(findFrame(u"spawner:1")), 6, TerrainDecoSettings::FOLLOW_EDGE_1);
    });
    frames(2);
    SceneryTerrainDeco* copy = copyOn(client(), deco);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->pTerrain.get(), copyOn(client(), terrain));
    EXPECT_EQ(copy->settings.pSkinRefQuad, findFrame(u"spawner:1"));
    EXPECT_EQ(copy->settings.skinFlags, TerrainDecoSettings::FOLLOW_EDGE_1);
    EXPECT_EQ(copy->band()->knotsX, 6);
    EXPECT_EQ(copy->position, deco->position);
    EXPECT_EQ(copy->position.y, -30);

    // The terrain's removal takes the decoration with it on every peer.
    const int32_t uid = deco->objectUID;
    onServer([&] { terrain->bPendingDelete = true; });
    frames(3);
    EXPECT_EQ(serverRole().lookupObject(uid), nullptr);
    EXPECT_EQ(client().lookupObject(uid), nullptr);
}

}  // namespace
