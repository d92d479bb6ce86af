#include "appdata/Global.h"
#include "core/MathConstants.h"
#include "effects/CroppedQuad.h"
#include "player/BulletCornSmall.h"
#include "player/BulletGatling.h"
#include "player/BulletMachineGun1.h"
#include "support/ArmsFixture.h"

namespace {

class FastBulletTest : public ArmsFixture {
protected:
    // A fast bullet of the class, owned by player 0, from (0, -100) straight up at the speed.
    template <class T>
    T* fireUp(float speed)
    {
        PlayerInfo* owner = playerOf(0);
        return fire<T>(true, [&](T* b) { b->launch(owner, V3(0, -100, 0), kHalfPi, speed); });
    }
};

TEST_F(FastBulletTest, EntersTheNearestCircleOnceAndFliesOnUntilItsTailHasPassed)
{
    TestCraft* farther = craftAt(0, 60, 10, true);
    TestCraft* nearer = craftAt(0, 50, 10, true);
    TestCraft* behind = craftAt(0, 100, 10, true);
    const int32_t uid = fireUp<BulletGatling>(1000)->objectUID;
    auto flying = [&](NetRole& role) { return static_cast<BulletGatling*>(role.lookupObject(uid)); };
    ASSERT_TRUE(runUntil([&] { return flying(serverRole()) && flying(serverRole())->hit; }, 30));
    // The hit does not remove it: it goes once it has flown its own length past the hit point.
    EXPECT_NEAR(flying(serverRole())->hitDistance, 140, 0.5f);
    ASSERT_NE(flying(client(0)), nullptr);
    EXPECT_EQ(flying(client(0))->hit, 1);
    ASSERT_TRUE(runUntil([&] { return goneEverywhere(uid); }, 60));
    EXPECT_EQ(nearer->damageTaken, 70);
    EXPECT_EQ(farther->damageTaken, 0);
    EXPECT_EQ(behind->damageTaken, 0);
    EXPECT_EQ(copyOn(client(1), nearer)->damageTaken, 70);
}

TEST_F(FastBulletTest, HitEffectsShowOnClientsAtHighDetailAndTheCornKernelAlwaysTumblesOff)
{
    for (int32_t detail : {0, 1}) {
        SCOPED_TRACE(detail);
        global->gameConfiguration.set(GameConfiguration::Option::Detail, detail);
        craftAt(0, 50, 10, true);
        const int32_t shot = fireUp<BulletMachineGun1>(3000)->objectUID;
        ASSERT_TRUE(runUntil([&] { return goneEverywhere(shot); }, 30));
        EXPECT_EQ(serverController().topEffectGroup->firstChild, nullptr);
        EXPECT_EQ(controllerOf(client(0)).topEffectGroup->firstChild != nullptr, detail == 1);
        frames(60);
        const int32_t corn = fireUp<BulletCornSmall>(1500)->objectUID;
        ASSERT_TRUE(runUntil(
            [&] {
                auto* seen = static_cast<BulletCornSmall*>(client(0).lookupObject(corn));
                return seen && seen->kernelGone;
            },
            30));
        EXPECT_NE(controllerOf(client(0)).topEffectGroup->firstChild, nullptr);
        onServer([&] { serverController().enemyGroup->local_deleteChildren(); });
        frames(120);
    }
}

TEST_F(FastBulletTest, AMachineGunBulletGrowsOutOfTheMuzzleWhileAGatlingBulletShowsWholeFromLaunch)
{
    // Slow enough that the bullet takes many frames to fly its own length.
    constexpr float kSpeed = 300;
    // How much of the sprite the client draws, in frame units, and the sprite's whole length.
    const auto drawn = [](const BulletFast& bullet) {
        const auto* quad = static_cast<const CroppedQuad*>(bullet.pSkin);
        const Vertex* corners = quad->vertexBuffer.pVertices.get();
        return std::pair(corners[1].x - corners[0].x, bullet.spriteLength());
    };
    // Just behind the muzzle: the hit segment never reaches back past it.
    TestCraft* behindTheMuzzle = craftAt(0, -112, 10, true);
    const int32_t growing = fireUp<BulletMachineGun1>(kSpeed)->objectUID;
    const int32_t whole = fireUp<BulletGatling>(kSpeed)->objectUID;
    const auto seen = [&](int32_t uid) { return static_cast<BulletFast*>(client(0).lookupObject(uid)); };
    ASSERT_TRUE(runUntil([&] { return seen(growing) && seen(whole) && seen(growing)->travelled > 0; }, 30));
    const auto [grownPart, grownLength] = drawn(*seen(growing));
    ASSERT_LT(seen(growing)->travelled, grownLength);
    EXPECT_NEAR(grownPart, seen(growing)->travelled, 0.01f);
    const auto [wholePart, wholeLength] = drawn(*seen(whole));
    ASSERT_LT(seen(whole)->travelled, wholeLength);
    EXPECT_NEAR(wholePart, wholeLength, 0.01f);
    frames(30);
    EXPECT_EQ(behindTheMuzzle->damageTaken, 0);
}

}  // namespace
