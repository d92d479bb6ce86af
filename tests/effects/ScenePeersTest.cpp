/*
 * Spawns level scenery in the server's world of a hosted game and compares it with the copy a
 * client builds from replication. The callback given to spawn fills in the object's fields or
 * calls construct, and copyOn then finds the client's counterpart of the server's object. One test
 * lets the client join after the spawn; the other has a client already in the game and runs a few
 * frames so the data can arrive.
 */
#include <gtest/gtest.h>

#include <memory>

#include "TestTerrain.h"

#include "base/EffectSupport.h"
#include "effects/TerrainDecoSkin.h"
#include "level/SceneryRotatingQuad.h"
#include "level/SceneryTerrainDeco.h"
#include "support/EnemySession.h"
#include "widgets/RingShape.h"

namespace {

// Scenery in a hosted game: the server's world and the client's that shows it.
class ScenePeers : public EnemySession {
protected:
    void SetUp() override
    {
        EnemySession::SetUp();
        // A new SceneryRotatingQuad starts with frame quorvane:0 as its picture, so this sheet is
        // declared although the test assigns another one.
        declareSheet(u"quorvane", 1);
        startGame(1);
    }
};

TEST_F(ScenePeers, AJoiningPeerBuildsTheDiscOfTheReplicatedPicture)
{
    auto* disc = spawn<SceneryRotatingQuad>(&GameController::levelObjectGroup, [&](SceneryRotatingQuad* d) {
        d->pRefQuad = static_cast<Quad*>(findFrame(u"spawner:2"));
        d->rotationRate = 0.5f;
        d->timeFactor = 2.0;
        d->setPosition(V3(40, -20, 0));
    });
    // Joining only now makes client(1) build the disc from the state of a world that already holds
    // it.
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
    // Looked up by the uid saved beforehand, because deco itself may be gone by now.
    EXPECT_EQ(serverRole().lookupObject(uid), nullptr);
    EXPECT_EQ(client().lookupObject(uid), nullptr);
}

}  // namespace
