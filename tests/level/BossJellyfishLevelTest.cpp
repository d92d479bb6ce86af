#include <cmath>

#include "LevelBossPlay.h"
#include "core/MathConstants.h"
#include "core/Packet.h"
#include "core/Vyr.h"
#include "effects/MeshSkin.h"
#include "enemies/BossJellyfishA.h"
#include "enemies/BossJellyfishTentacle.h"
#include "enemies/BossJellyfishTentacleCalls.h"
#include "enemies/BulletBolt5.h"
#include "enemies/JellyfishVariant.h"
#include "level/EditorEnemyBossJellyfish.h"
#include "media/VyrGraphics.h"
#include "objects/GroupDelay.h"
#include "objects/Satellite.h"

namespace {

constexpr int32_t kWater = 3;

class BossJellyfishLevel : public LevelBossPlay {
protected:
    // The headings of the live bolts in a role's enemy-bullet group.
    static std::vector<float> boltHeadings(NetRole& role)
    {
        std::vector<float> headings;
        for (BasicLink* child = controllerOf(role).enemyBulletGroup->firstChild; child; child = child->next) {
            if (auto* bolt = dynamic_cast<BulletBolt5*>(static_cast<VyrBase*>(child)); bolt && !bolt->bPendingDelete) {
                headings.push_back(bolt->heading);
            }
        }
        return headings;
    }
    static CollisionCircle& circle(BossJellyfishA& boss, int32_t index)
    {
        BasicLink* node = boss.collisionCircles.firstChild;
        for (int32_t i = 0; i < index; ++i) {
            node = node->next;
        }
        return *static_cast<CollisionCircle*>(node);
    }
};

// The stations are measured on the screen, not on the zoomed view: a zoomed-out camera leaves them where they were.
TEST_F(BossJellyfishLevel, TheStationsAreFractionsOfTheScreenSizeAtAnyZoom)
{
    startGame(1);
    const auto w = static_cast<float>(vyr->pVyrGraphics->virtualWidth);
    const auto h = static_cast<float>(vyr->pVyrGraphics->virtualHeight);
    ASSERT_GT(w, 0);
    ASSERT_GT(h, 0);
    for (const float zoom : {1.0f, 3.0f}) {
        onServer([&] {
            serverController().zoomFactor = zoom;
            const BossJellyfishA boss;
            EXPECT_FLOAT_EQ(boss.stationA.x, w / 8) << zoom;
            EXPECT_EQ(boss.stationA.y, 0) << zoom;
            EXPECT_FLOAT_EQ(boss.stationB.x, w / 4) << zoom;
            EXPECT_FLOAT_EQ(boss.stationB.y, h / 5) << zoom;
        });
    }
}

TEST_F(BossJellyfishLevel, TheJellyfishRunsItsScriptAlikeOnEveryPeerAndDiesWithItsDrops)
{
    BossJellyfishA* boss = meetBoss<BossJellyfishA>(kWater, new EditorEnemyBossJellyfish);
    ASSERT_NE(boss, nullptr);
    for (NetRole* role : peers()) {
        BossJellyfishA* seen = copyOn(*role, boss);
        ASSERT_NE(seen, nullptr);
        EXPECT_EQ(seen->health, 120000);
        EXPECT_EQ(childrenOf<BossJellyfishTentacle>(seen->tentacleHolder.get()), 4);
        for (size_t i = 0; i < BossJellyfishA::kTentacles; ++i) {
            ASSERT_NE(seen->tentacle(i), nullptr);
            EXPECT_EQ(seen->tentacle(i)->objectUID, boss->tentacle(i)->objectUID);
        }
        // The start satellite waits at the right edge, at mid height.
        EXPECT_EQ(countIn<Satellite>(*role), 1);
    }

    // In, fan out, four volleys of four straight bolts, out while the swarm crosses, sweep, back, curl, eight
    // volleys of spread bolts, out, and in again.
    std::vector<int32_t> states;
    bool straight = false;
    bool spread = false;
    bool swarmed = false;
    int32_t last = boss->state;
    ASSERT_TRUE(runUntil(
        [&] {
            if (boss->state == 0 || boss->state == last) {
                return false;
            }
            last = boss->state;
            states.push_back(last);
            frames(2);
            if (last == 3 && !straight) {
                straight = true;
                // (The state shows once its last volley is out.)
                for (NetRole* role : peers()) {
                    const std::vector<float> headings = boltHeadings(*role);
                    EXPECT_EQ(headings.size(), boltHeadings(serverRole()).size());
                    EXPECT_EQ(headings.size() % 4, 0u);
                    EXPECT_FALSE(headings.empty());
                    for (float h : headings) {
                        EXPECT_NEAR(std::abs(std::remainder(h - kPi, kTwoPi)), 0, 1e-2f);
                    }
                }
            }
            if (last == 5) {
                swarmed = true;
                for (NetRole* role : peers()) {
                    int32_t swarm = 0;
                    for (BasicLink* child = copyOn(*role, boss)->firstChild; child; child = child->next) {
                        if (auto* group = dynamic_cast<GroupDelay*>(static_cast<VyrBase*>(child))) {
                            swarm = childrenOf<JellyfishVariant>(group) + childrenOf<JellyfishVariant>(group->holding);
                        }
                    }
                    EXPECT_EQ(swarm, BossJellyfishA::kSwarm);
                }
            }
            if (last == 8 && !spread) {
                spread = true;
                const std::vector<float> headings = boltHeadings(serverRole());
                EXPECT_FALSE(headings.empty());
                for (float h : headings) {
                    EXPECT_LE(std::abs(std::remainder(h - kPi, kTwoPi)), kPi / 8 + 1e-2f);
                }
            }
            return last == 1;
        },
        int(45 / kStep)));
    EXPECT_EQ(states, (std::vector<int32_t>{2, 3, 4, 5, 6, 7, 8, 9, 1}));
    EXPECT_TRUE(straight && spread && swarmed);
    EXPECT_TRUE(drawsAgree());

    // The weak spot takes a quarter more of the same hit.
    int32_t health = boss->health;
    hit(circle(*boss, 0), 4000);
    const int32_t body = health - boss->health;
    health = boss->health;
    hit(circle(*boss, 1), 4000);
    EXPECT_NEAR(float(health - boss->health), 1.25f * float(body), 2.0f);

    // It dies with a satellite of the server's choosing and its carried power-up, taking the bolts with it.
    const int32_t satellites = countIn<Satellite>(serverRole());
    ASSERT_TRUE(runUntil(
        [&] {
            if (liveIn<BossJellyfishA>(serverRole()) == nullptr) {
                return true;
            }
            hit(circle(*boss, 0), 5000);
            return false;
        },
        600));
    frames(3);
    for (NetRole* role : peers()) {
        EXPECT_EQ(liveIn<BossJellyfishA>(*role), nullptr);
        EXPECT_EQ(countIn<BossJellyfishTentacle>(*role), 0);
        EXPECT_EQ(countIn<BulletBolt5>(*role), 0);
        EXPECT_EQ(countIn<Satellite>(*role), satellites + 1);
    }
    EXPECT_TRUE(clientsHoldWorld());
}

// The tentacle lies along the curve from its root to its swaying end point, leaving the root along the swayed base
// angle and arriving along its end angle: both ends take a direction and a length, never a point. Each pose of the
// script (rest, fan-out, curl) is held for a while and compared column by column.
TEST_F(BossJellyfishLevel, ATentacleBendsAlongItsCurveLeavingAndArrivingAlongItsAngles)
{
    startGame(1);
    auto* tentacle = spawn<BossJellyfishTentacle>(&GameController::enemyGroup,
                                                  [](BossJellyfishTentacle* t) { t->construct(V3(), kPi); });
    const float w = tentacle->spriteWidth();
    struct Pose {
        V3 end;
        float angle;
    };
    for (const Pose& pose : {Pose{V3(-w, 0, 0), kPi}, Pose{V3(150, 200, 0), kPi / 2}, Pose{V3(0, -200, 0), kTwoPi}}) {
        onServer([&] { tentacle->reachTo(pose.end, pose.angle, w / 3, 0.5f); });
        frames(int(2.5 / kStep));
        // (The call carries the angle as a 16-bit float.)
        ASSERT_NEAR(tentacle->endAngle.value, pose.angle, 1e-2f);
        const auto& mesh = *static_cast<MeshSkin*>(tentacle->pSkin);
        const V3 start = V3::fromAngle(kPi + 0.5f * std::cos(tentacle->swayPhase)) * (w / 3);
        const V3 end = tentacle->reach.value + V3::fromAngle(tentacle->swayPhase) * 20.0f;
        const V3 arrive = V3::fromAngle(tentacle->endAngle.value) * tentacle->endLength.value;
        for (int32_t c = 0; c < mesh.knotsX; ++c) {
            const V3 expected = V3::cubicBezier(V3(), start, end, arrive, float(c) / float(mesh.knotsX - 1));
            EXPECT_NEAR(mesh.spine[size_t(c)].x, expected.x, 0.5f) << pose.angle << " column " << c;
            EXPECT_NEAR(mesh.spine[size_t(c)].y, expected.y, 0.5f) << pose.angle << " column " << c;
        }
    }
}

TEST_F(BossJellyfishLevel, ABoltWithASpreadFlagOtherThanZeroOrOneIsRefusedWhereItIsRead)
{
    startGame(1);
    auto* tentacle = spawn<BossJellyfishTentacle>(&GameController::enemyGroup,
                                                  [](BossJellyfishTentacle* t) { t->construct(V3(), kPi); });
    frames(2);
    for (const int32_t flag : {0, 1, 2, -1}) {
        Packet written(Packet::KIND_NETWORK);
        onServer([&] {
            VyrBase* target = tentacle;
            V3 at;
            float heading = 0;
            int32_t sent = flag;
            written.doPointer2(target, &BossJellyfishTentacle::classRecord);
            written.doFloat16(at.x);
            written.doFloat16(at.y);
            written.doFloat16(heading);
            written.doPackedInt(sent);
        });
        Packet message(Packet::KIND_NETWORK, written.contentLength());
        message.loadFrom(written.data(), size_t(written.contentLength()));
        onClient([&] {
            RPCBossJellyfishTentacleAttack call;
            call.doArgs(message);
            EXPECT_EQ(message.failed(), flag != 0 && flag != 1) << flag;
        });
    }
}

}  // namespace
