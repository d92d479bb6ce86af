#include <vector>

#include "WaveSession.h"
#include "base/CollisionCircle.h"
#include "base/EffectSupport.h"
#include "core/MathConstants.h"
#include "enemies/BossCrab5A.h"
#include "enemies/BulletEnergyBall.h"
#include "enemies/BulletForceFieldGold.h"
#include "enemies/CrabSegment5Launch.h"
#include "enemies/CrabSegment5Metal.h"
#include "enemies/CrabTentacle5LaunchB.h"
#include "player/PlayerObject.h"
#include "support/DebugDrawCalls.h"

namespace {

using State = GameController::State;

class BossCrabWave : public WaveSession {
protected:
    static BossCrab5A* bossIn(NetRole& role)
    {
        for (const auto& [uid, object] : role.objects) {
            if (auto* boss = dynamic_cast<BossCrab5A*>(object); boss && !boss->bPendingDelete) {
                return boss;
            }
        }
        return nullptr;
    }

    static CrabTentacle5Launch* tentacle(const BossCrab5A& boss, size_t i)
    {
        return static_cast<CrabTentacle5Launch*>(boss.tentacles[i].get());
    }

    static std::vector<CrabSegment5*> segmentsOf(const CrabTentacle5& arm)
    {
        std::vector<CrabSegment5*> chain;
        for (BasicLink* child = arm.firstChild; child; child = child->next) {
            chain.push_back(dynamic_cast<CrabSegment5*>(static_cast<VyrBase*>(child)));
        }
        return chain;
    }

    void hit(BossCrab5A& boss, int32_t damage)
    {
        onServer([&] {
            auto* circle = static_cast<CollisionCircle*>(boss.collisionCircles.firstChild);
            circle->damageHost(playerOf(0)->getShip(), damage, 0, false, boss.position);
        });
    }
};

TEST(CrabSegment5, TargetAnglesAreKeptWithinAHalfTurnEitherWay)
{
    const float cases[][2] = {{kPi, -kPi}, {-kPi, -kPi}, {3 * kHalfPi, -kHalfPi}, {0.5f, 0.5f}, {-5 * kHalfPi, -kHalfPi}};
    for (const auto& [angle, stored] : cases) {
        EXPECT_NEAR(CrabSegment5::normalisedAngle(angle), stored, 1e-5) << angle;
    }
}

// With the engine's debug drawing on, each claw also draws its aiming cone: one more shape than without it.
TEST_F(BossCrabWave, AClawDrawsItsAimingConeOnlyInTheDebugDrawing)
{
    startGame(1);
    ASSERT_TRUE(playWave(99));
    frames(2);
    BossCrab5A* boss = bossIn(client(0));
    ASSERT_NE(boss, nullptr);
    onClient([&] {
        CrabSegment5Launch* claw = tentacle(*boss, 0)->getLaunchSegment();
        ASSERT_NE(claw, nullptr);
        EXPECT_EQ(debugDrawCalls(*claw), 1);
    });
}

TEST_F(BossCrabWave, TheCrabLoopsItsTentaclesThrowOnEveryPeerItsGlassCracksAndItDiesWithItsArms)
{
    startGame(2);
    ASSERT_TRUE(playWave(99));
    BossCrab5A* boss = bossIn(serverRole());
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(boss->health, 275000);
    // Four tentacles of two metal segments and a claw; the left ones are mirrored.
    for (size_t i = 0; i < BossCrab5A::kTentacles; ++i) {
        ASSERT_NE(tentacle(*boss, i), nullptr) << i;
        const std::vector<CrabSegment5*> chain = segmentsOf(*tentacle(*boss, i));
        ASSERT_EQ(chain.size(), 3u) << i;
        EXPECT_NE(dynamic_cast<CrabSegment5Metal*>(chain[0]), nullptr);
        EXPECT_NE(dynamic_cast<CrabSegment5Launch*>(chain[2]), nullptr);
        EXPECT_EQ(chain[0]->flipped, i % 2 == 1);
    }
    EXPECT_NE(dynamic_cast<CrabTentacle5LaunchB*>(tentacle(*boss, 0)), nullptr);
    // The rest pose reaches the left arm negated.
    const auto right = segmentsOf(*tentacle(*boss, 0));
    const auto left = segmentsOf(*tentacle(*boss, 1));
    EXPECT_FLOAT_EQ(left[0]->targetAngle, -right[0]->targetAngle);

    // The force field comes 2 s after the boss (the wave is in progress 0.1 s after), the throwing 4 s later.
    std::vector<std::pair<int32_t, double>> entered;
    double t = 0;
    int32_t last = boss->state;
    bool loadedAlike = false;
    ASSERT_TRUE(runUntil(
        [&] {
            t += kStep;
            if (boss->state != last) {
                last = boss->state;
                entered.emplace_back(last, t);
            }
            // The first arm's first reload, 3 s into the throwing: a ball aimed at a player, on every peer.
            const CrabSegment5Launch* claw = tentacle(*boss, 0)->getLaunchSegment();
            if (claw->cargoType == CrabSegment5Launch::CARGO_ENERGY_BALL && !loadedAlike) {
                frames(1);
                const CrabSegment5Launch* seen = copyOn(client(0), claw);
                loadedAlike = seen && seen->cargoTarget.get() != nullptr &&
                              seen->cargoTarget.get()->objectUID == claw->cargoTarget.get()->objectUID;
            }
            return entered.size() == 2 && loadedAlike;
        },
        int(20 / kStep)));
    ASSERT_EQ(entered.size(), 2u);
    EXPECT_EQ(entered[0].first, BossCrab5A::FORCE_FIELD);
    EXPECT_NEAR(entered[0].second, 1.9, 0.1);
    EXPECT_EQ(entered[1].first, BossCrab5A::THROWING);
    EXPECT_NEAR(entered[1].second - entered[0].second, 4.0, 0.1);
    EXPECT_TRUE(drawsAgree());

    // The claws' first energy ball (6 s into the throwing), then the next golden force field (22 s in): each made
    // once and held alike by every peer.
    int32_t (*const attacks[])(NetRole&) = {enemyBulletsIn<BulletEnergyBall>, enemyBulletsIn<BulletForceFieldGold>};
    for (auto* bullets : attacks) {
        ASSERT_TRUE(runUntil([&] { return bullets(serverRole()) > 0; }, int(25 / kStep)));
        frames(2);
        for (NetRole* role : peers()) {
            EXPECT_EQ(bullets(*role), bullets(serverRole()));
        }
    }

    // Stage 1 at 220000: a power-up, and the third glass overlay shows its cracks.
    const int32_t powerups = serverController().waveStats.powerupsSpawned;
    ASSERT_TRUE(runUntil(
        [&] {
            hit(*boss, 1000);
            return boss->damageStage == 1;
        },
        600));
    EXPECT_EQ(serverController().waveStats.powerupsSpawned, powerups + 1);
    frames(2);
    const BossCrab5A* seen = copyOn(client(0), boss);
    ASSERT_NE(seen, nullptr);
    EXPECT_EQ(seen->damageStage, 1);
    // Above the base layer, only the third of the four glass overlays is cracked.
    const char16_t* overlays[] = {u"bossCrab5Body:1", u"bossCrab5Body:2", u"bossCrab5Body:7", u"bossCrab5Body:4"};
    for (size_t i = 0; i < std::size(overlays); ++i) {
        EXPECT_EQ(seen->bodyLayers[i + 1].pSkin, findFrame(overlays[i])) << "overlay " << i + 1;
    }

    // Killed, it takes its arms along and the wave is over.
    kill(*boss);
    ASSERT_TRUE(runToWaveEnd(int(10 / kStep)));
    EXPECT_EQ(bossIn(serverRole()), nullptr);
    for (const auto& [uid, object] : serverRole().objects) {
        EXPECT_EQ(dynamic_cast<CrabSegment5*>(object), nullptr);
    }
}

}  // namespace
