/*
 * Spawns two kinds of jellyfish on the server and checks the copies each peer holds. One helper
 * builds both kinds, so a test picks one by its type and reads either through Jellyfish. The first
 * test follows an enemy from spawn to kill and measures the server's wave counters around each
 * step. The second lets time pass and compares the animation phase on the server and on a client.
 */
#include <cmath>

#include "enemies/JellyfishVariant.h"
#include "support/EnemyPlay.h"

namespace {

class Jellyfishes : public EnemyPlay {
protected:
    void SetUp() override
    {
        EnemyPlay::SetUp();
        static constexpr std::u16string_view kResources[] = {
            u"jellyfish",     u"airBubble",     u"explosionUnderwater", u"impactSquish1",
            u"impactSquish2", u"impactSquish3", u"impactSquish4",       u"impactSquishes",
        };
        declareArchiveResources(kResources);
    }

    template <class T>
    T* jellyfishAt(const V3& at)
    {
        return spawnAt<T>(at, [](T* j) { j->construct(); });
    }
};

TEST_F(Jellyfishes, TheSwarmsJellyfishIsWorthOnePointAndUncountedAndOtherwiseTheSame)
{
    struct Case {
        bool variant;
        int32_t points;
        int32_t counted;
    };
    for (const Case& c : {Case{false, 7000, 1}, Case{true, 1, 0}}) {
        SCOPED_TRACE(c.variant);
        // The wave counters carry on from one case to the next, so each check uses the difference:
        // 1 for the plain jellyfish, 0 for the variant.
        const int32_t spawnedBefore = serverController().waveStats.enemiesSpawned;
        Jellyfish* jellyfish = c.variant ? jellyfishAt<JellyfishVariant>(V3()) : jellyfishAt<Jellyfish>(V3());
        onEveryCopy(jellyfish, [&](Jellyfish& seen) {
            EXPECT_EQ(seen.points, c.points);
            EXPECT_EQ(seen.health, 2000);
            EXPECT_TRUE(seen.keyEligible);
            EXPECT_FLOAT_EQ(seen.dropChance[Enemy::CARRIED_POWERUP], 1.0f / 30.0f);
            EXPECT_FLOAT_EQ(seen.dropChance[Enemy::CARRIED_GIFT], 1.0f / 30.0f);
            EXPECT_FLOAT_EQ(circleOf(seen)->baseRadius, 25.0f);
            EXPECT_EQ(seen.autofire.attackIntervalMin, 0);
        });
        EXPECT_EQ(serverController().waveStats.enemiesSpawned - spawnedBefore, c.counted);
        const int32_t killedBefore = serverController().waveStats.enemiesKilled;
        // The id is read before the hit, because the object may no longer exist once the frames
        // have run.
        const auto id = jellyfish->objectUID;
        hit(*jellyfish, 1000000);
        frames(3);
        EXPECT_EQ(serverController().waveStats.enemiesKilled - killedBefore, c.counted);
        for (NetRole* role : roles()) {
            EXPECT_EQ(role->lookupObject(id), nullptr);
        }
    }
}

TEST_F(Jellyfishes, OnlyClientsPulseEachFromItsOwnPhaseAFullCycleEveryFourSeconds)
{
    Jellyfish* jellyfish = jellyfishAt<Jellyfish>(V3());
    Jellyfish* seen = copyOn(client(), jellyfish);
    ASSERT_NE(seen, nullptr);
    const float start = seen->wobblePhase;
    frames(60);
    EXPECT_EQ(jellyfish->wobblePhase, 0);
    // Sixty frames are one second, a quarter of the four-second cycle. The remainder drops whole
    // cycles, so a wrapped phase passes too: from 0.9 to 0.15 gives 0.15 - 0.9 - 0.25 = -1, which
    // folds to 0.
    EXPECT_NEAR(std::remainder(seen->wobblePhase - start - 0.25f, 1.0f), 0, 1e-3f);
    // The client's copy draws its two meshes without fault.
    renderFrame();
}

}  // namespace
