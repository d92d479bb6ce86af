#include <vector>

#include "enemies/Thunder.h"
#include "support/EnemyPlay.h"

namespace {

class Thunders : public EnemyPlay {
protected:
    void SetUp() override
    {
        EnemyPlay::SetUp();
        static constexpr std::u16string_view kResources[] = {u"warningBeam", u"electroBeam1", u"thunder2"};
        declareArchiveResources(kResources);
        // A player's craft with one circle of radius 5 at (0, 20), in play.
        craft = spawn<TestCraft>(&GameController::enemyGroup, [](TestCraft* c) { c->construct(false, 0, 20, 1, 5); });
        frames(2);
    }

    // A bolt from `from` to `to` along the straight line between them.
    Thunder* strike(const V3& from, const V3& to)
    {
        const V3 tangent = (to - from) * (1.0f / 3.0f);
        return spawn<Thunder>(&GameController::enemyGroup, [&](Thunder* t) {
            t->construct();
            t->constructStrike(from, tangent, to, tangent);
        });
    }

    TestCraft* craft = nullptr;
};

TEST_F(Thunders, TheBoltHitsEachCircleNearItsSamplesOnceAfterTheWarning)
{
    // The strike reaches 21 units from the craft's centre.
    struct Case {
        const char* what;
        V3 from;
        V3 to;
        int32_t hits;
    };
    const std::vector<Case> cases = {
        {"across the ship", V3(-100, 20, 0), V3(100, 20, 0), 1},
        {"30 units above it", V3(-100, 50, 0), V3(100, 50, 0), 0},
        {"ending 15 units short of it: the end is not sampled", V3(-87, 20, 0), V3(-15, 20, 0), 0},
        {"of no length, on it", V3(0, 20, 0), V3(0, 20, 0), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int32_t spawnedBefore = serverController().waveStats.enemiesSpawned;
        const int32_t damageBefore = craft->damageTaken;
        const int32_t id = strike(c.from, c.to)->objectUID;
        frames(8);
        for (NetRole* role : roles()) {
            auto* seen = dynamic_cast<Thunder*>(role->lookupObject(id));
            ASSERT_NE(seen, nullptr);
            EXPECT_EQ(seen->state, Thunder::STATE_WARNING);
        }
        frames(55);
        EXPECT_EQ(craft->damageTaken, damageBefore);
        frames(8);
        EXPECT_EQ(craft->damageTaken - damageBefore, c.hits);
        for (NetRole* role : roles()) {
            EXPECT_EQ(role->lookupObject(id), nullptr);
        }
        EXPECT_EQ(serverController().waveStats.enemiesSpawned, spawnedBefore);
    }
    renderFrame();
}

// A level file may give a thunder a path of any length: summed in floats, the strike's samples would stop moving
// some 1000 million units along, and the strike would never end.
TEST_F(Thunders, AStrikeAlongAPathFarLongerThanAnyLevelEnds)
{
    for (const float reach : {1e9f, 1e38f}) {
        // The server's path as a level's thunder may have it, far above the craft, so that no hit ends the sampling
        // early.
        Thunder* thunder = strike(V3(-100, 500, 0), V3(100, 500, 0));
        const int32_t id = thunder->objectUID;
        const V3 tangent(reach / 1.5f, 0, 0);
        thunder->path.clear();
        thunder->path.addPoint(V3(-reach, 500, 0), tangent);
        thunder->path.addPoint(V3(reach, 500, 0), tangent);
        frames(71);
        for (NetRole* role : roles()) {
            EXPECT_EQ(role->lookupObject(id), nullptr) << reach;
        }
    }
}

TEST_F(Thunders, OneStrikeHitsEveryCircleOfACraftOnItsPath)
{
    // Two circles 10 apart, as a ship and its shield: each is hit once.
    auto* pair = spawn<TestCraft>(&GameController::enemyGroup, [](TestCraft* c) { c->construct(false, 0, 80, 2, 5); });
    frames(2);
    strike(V3(-100, 80, 0), V3(100, 80, 0));
    frames(70);
    EXPECT_EQ(pair->damageTaken, 2);
    EXPECT_EQ(craft->damageTaken, 0);
}

}  // namespace
