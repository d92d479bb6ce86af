#include <string>

#include "core/ChildIterator.h"
#include "effects/Shockwave.h"
#include "enemies/Bomb.h"
#include "support/EnemyPlay.h"

namespace {

class Hazards : public EnemyPlay {
protected:
    void SetUp() override
    {
        EnemyPlay::SetUp();
        static constexpr std::u16string_view kHazardResources[] = {u"bomb", u"ringC", u"explosionMissile"};
        declareArchiveResources(kHazardResources);
    }

    Bomb* bombAt(const V3& at, float radius)
    {
        return spawnAt<Bomb>(at, [&](Bomb* bomb) { bomb->construct(radius); });
    }

    template <class T>
    static std::vector<T*> childrenOfKind(VyrBase* group)
    {
        std::vector<T*> found;
        for (ChildIterator it(group); !it.bDone; it.next()) {
            if (auto* object = dynamic_cast<T*>(it.current)) {
                found.push_back(object);
            }
        }
        return found;
    }
};

TEST_F(Hazards, ABombIsFragileAndItsBlastRadiusReachesEveryPeer)
{
    Bomb* bomb = bombAt(V3(), 250);
    onEveryCopy(bomb, [](Bomb& seen) {
        EXPECT_EQ(seen.health, 10);
        EXPECT_EQ(seen.points, 10);
        EXPECT_FLOAT_EQ(seen.blastRadius, 250);
        EXPECT_TRUE(seen.countsForStatistics);
    });
}

TEST_F(Hazards, OnlyABombShotByAPlayerBlowsUpAndTheBlastIsThatPlayers)
{
    struct Case {
        const char* name;
        bool byPlayer;
    };
    for (const Case& c : {Case{"shot", true}, Case{"without a hand", false}}) {
        SCOPED_TRACE(c.name);
        Bomb* bomb = bombAt(V3(0, 50, 0), 200);
        const size_t before = childrenOfKind<Shockwave>(serverController().playerBulletGroup).size();
        onServer([&] { circleOf(*bomb)->damageHost(c.byPlayer ? shooter : nullptr, 100, 0, false, bomb->position); });
        frames(2);
        const std::vector<Shockwave*> blasts = childrenOfKind<Shockwave>(serverController().playerBulletGroup);
        ASSERT_EQ(blasts.size(), before + (c.byPlayer ? 1 : 0));
        if (c.byPlayer) {
            EXPECT_EQ(blasts.back()->playerOwner.get(), playerOf(0));
            EXPECT_FLOAT_EQ(blasts.back()->maxRadius, 200);
            EXPECT_EQ(blasts.back()->damageKind, 32);
        }
    }
}

}  // namespace
