#include <cmath>

#include "LevelBossPlay.h"
#include "core/Packet.h"
#include "core/Vyr.h"
#include "enemies/BossIceA.h"
#include "enemies/BossIceCube.h"
#include "enemies/BossIceCubeCalls.h"
#include "enemies/ChickFrozen.h"
#include "enemies/IceRockVariant.h"
#include "enemies/Thunder.h"
#include "level/EditorEnemyBossIce.h"
#include "media/VyrGraphics.h"
#include "objects/CollectibleFood.h"
#include "objects/GroupDelay.h"
#include "objects/HoldingGroup.h"
#include "objects/Satellite.h"
#include "player/PlayerObject.h"
#include "support/TestHooksOn.h"

namespace {

constexpr int32_t kStorm = 7;

class BossIceLevel : public LevelBossPlay {
protected:
    static std::vector<BossIceCube*> cubesOf(const BossIce& boss)
    {
        std::vector<BossIceCube*> cubes;
        for (BasicLink* child = boss.cubeHolder.get()->firstChild; child; child = child->next) {
            cubes.push_back(static_cast<BossIceCube*>(child));
        }
        return cubes;
    }
    static bool circleOn(const BossIceCube& cube)
    {
        return static_cast<CollisionCircle*>(cube.collisionCircles.firstChild)->enabled;
    }
    // The members (waiting or released) of the boss's newest group, of class T.
    template <class T>
    static int32_t inNewestGroup(const BossIce& boss)
    {
        GroupDelay* newest = nullptr;
        for (BasicLink* child = boss.firstChild; child; child = child->next) {
            if (auto* group = dynamic_cast<GroupDelay*>(static_cast<VyrBase*>(child))) {
                newest = group;
            }
        }
        return newest ? childrenOf<T>(newest) + childrenOf<T>(newest->holding.get()) : 0;
    }
};

// The boss's home is measured on the screen, not on the zoomed view: a zoomed-out camera leaves it where it was.
TEST_F(BossIceLevel, TheHomeStandsATwentiethOfTheScreenHeightAboveTheMiddleAtAnyZoom)
{
    startGame(1);
    const float expected = 0.05f * static_cast<float>(vyr->pVyrGraphics->virtualHeight);
    ASSERT_GT(expected, 0);
    for (const float zoom : {1.0f, 3.0f}) {
        onServer([&] {
            serverController().zoomFactor = zoom;
            const BossIceA boss;
            EXPECT_EQ(boss.homePosition.x, 0) << zoom;
            EXPECT_FLOAT_EQ(boss.homePosition.y, expected) << zoom;
        });
    }
}

TEST_F(BossIceLevel, TheIceBossFliesInItsCubesAndRunsItsPatternsAlikeOnEveryPeerUntilItsLastCubeIsGone)
{
    BossIceA* boss = meetBoss<BossIceA>(kStorm, new EditorEnemyBossIce);
    ASSERT_NE(boss, nullptr);
    // Every peer lays out the same cubes from the layers' pictures; they fly in with their circles off.
    const std::vector<BossIceCube*> cubes = cubesOf(*boss);
    ASSERT_GT(cubes.size(), 60u);
    for (NetRole* role : peers()) {
        BossIceA* seen = copyOn(*role, boss);
        ASSERT_NE(seen, nullptr);
        EXPECT_EQ(seen->health, 0);
        EXPECT_TRUE(seen->collisionCircles.firstChild == nullptr);
        const std::vector<BossIceCube*> seenCubes = cubesOf(*seen);
        ASSERT_EQ(seenCubes.size(), cubes.size());
        for (size_t i = 0; i < cubes.size(); ++i) {
            EXPECT_EQ(seenCubes[i]->objectUID, cubes[i]->objectUID);
            EXPECT_EQ(seenCubes[i]->layerIndex, cubes[i]->layerIndex);
            EXPECT_FALSE(circleOn(*seenCubes[i]));
        }
    }
    // The start satellite waits at the left edge.
    EXPECT_EQ(countIn<Satellite>(serverRole()), 1);

    // 7 s in: the fan of eight bolts onto its home; then moves, each followed by the next pattern in turn.
    ASSERT_EQ(bossStates(*boss, 1, int(8 / kStep)), std::vector<int32_t>{BossIceA::STATE_FAN});
    frames(2);
    for (NetRole* role : peers()) {
        EXPECT_EQ(childrenOf<Thunder>(copyOn(*role, boss)), 8);
    }
    frames(int(1.2 / kStep));
    for (NetRole* role : peers()) {
        for (BossIceCube* cube : cubesOf(*copyOn(*role, boss))) {
            EXPECT_TRUE(circleOn(*cube));
        }
    }
    struct Step {
        int32_t state;
        int32_t (*made)(const BossIce&);
        int32_t count;
    };
    const Step steps[] = {
        {BossIceA::STATE_CHICKS, inNewestGroup<ChickFrozen>, 20},
        {BossIceA::STATE_ROCKS, inNewestGroup<IceRockVariant>, 10},
        {BossIceA::STATE_CURTAIN, inNewestGroup<Thunder>, 6},
    };
    for (const Step& step : steps) {
        ASSERT_EQ(bossStates(*boss, 2, int(30 / kStep)), (std::vector<int32_t>{BossIceA::STATE_MOVE, step.state}));
        frames(2);
        for (NetRole* role : peers()) {
            EXPECT_EQ(step.made(*copyOn(*role, boss)), step.count) << step.state;
        }
    }
    EXPECT_TRUE(drawsAgree());

    // A capped hit takes at most 100 from a cube.
    BossIceCube* first = cubesOf(*boss).front();
    onServer([&] {
        static_cast<CollisionCircle*>(first->collisionCircles.firstChild)
            ->damageHost(playerOf(0)->getShip(), 900, 0, true, first->position);
    });
    EXPECT_GE(first->health, BossIceCube::kHealth - 100);

    // Destroying every cube takes the body away with it, without a death of its own; it leaves its food.
    const int32_t score = playerOf(0)->score;
    std::vector<int32_t> food;
    for (NetRole* role : peers()) {
        food.push_back(countIn<CollectibleFood>(*role));
    }
    int32_t killed = 0;
    for (BossIceCube* cube : cubesOf(*boss)) {
        onServer([&] { cube->onDeath(playerOf(0)->getShip()); });
        ++killed;
    }
    frames(3);
    for (size_t i = 0; i < peers().size(); ++i) {
        NetRole& role = *peers()[i];
        EXPECT_EQ(liveIn<BossIceA>(role), nullptr);
        EXPECT_EQ(countIn<BossIceCube>(role), 0);
        EXPECT_GT(countIn<CollectibleFood>(role), food[i]);
    }
    int32_t perCube = 0;
    onServer([&] { perCube = GameObject::calcFinalPoints(1000); });
    EXPECT_EQ(playerOf(0)->score - score, killed * perCube);
    EXPECT_TRUE(clientsHoldWorld());
}

// The boss goes when its last cube does, which the host alone finds out; yet in a test run every machine that shows
// the fight, one that joined it too, writes once in its log that the boss was beaten, and none while a cube still
// stands.
TEST_F(BossIceLevel, EveryMachineShowingTheFightLogsOnceThatTheBossWasBeaten)
{
    const TestHooksOn hooks;
    BossIceA* boss = meetBoss<BossIceA>(kStorm, new EditorEnemyBossIce);
    ASSERT_NE(boss, nullptr);
    addPlayer();
    const std::vector<BossIceCube*> cubes = cubesOf(*boss);
    const std::string beaten = "Boss beaten: BossIceA.";
    for (size_t i = 0; i + 1 < cubes.size(); ++i) {
        onServer([&] { cubes[i]->onDeath(playerOf(0)->getShip()); });
    }
    frames(3);
    EXPECT_EQ(countOccurrences(logText(), beaten), 0u);
    // The last cube's death told twice (as a faulty host might) is one fall.
    onServer([&] {
        cubes.back()->onDeath(playerOf(0)->getShip());
        cubes.back()->onDeath(playerOf(0)->getShip());
    });
    frames(3);
    for (NetRole* role : peers()) {
        EXPECT_EQ(liveIn<BossIceA>(*role), nullptr);
    }
    EXPECT_EQ(countOccurrences(logText(), beaten), clients.size());
    ASSERT_EQ(clients.size(), 2u);
}

TEST_F(BossIceLevel, ACubeOnALayerThatDoesNotExistIsRefusedWhereItIsRead)
{
    startGame(1);
    auto* cube = spawn<BossIceCube>(&GameController::enemyGroup, [](BossIceCube* c) { c->construct(4, 0, 0, 1); });
    frames(2);
    for (const int32_t layer : {0, 4, 5, -1}) {
        Packet written(Packet::KIND_NETWORK);
        onServer([&] {
            VyrBase* target = cube;
            int32_t sent = layer;
            float half = 0;
            written.doPointer2(target, &BossIceCube::classRecord);
            written.doPackedInt(sent);
            for (int i = 0; i < 3; ++i) {
                written.doFloat16(half);
            }
        });
        Packet message(Packet::KIND_NETWORK, written.contentLength());
        message.loadFrom(written.data(), size_t(written.contentLength()));
        onClient([&] {
            RPCBossIceCubeConstruct call;
            call.doArgs(message);
            EXPECT_EQ(message.failed(), layer < 0 || layer > 4) << layer;
        });
    }
}

}  // namespace
