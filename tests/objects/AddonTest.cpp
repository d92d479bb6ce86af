#include <cmath>

#include "support/PickupFixture.h"
#include "support/TestEnemy.h"
#include "objects/AddonPanShield.h"
#include "core/MathConstants.h"

namespace {

using PanShield = PickupFixture;

TEST_F(PanShield, APanCirclesItsShipAndBreaksOnTheFirstEnemyItHits)
{
    PlayerObject* ship = giveShip(0, V3(0, -100, 0));
    PlayerInfo* owner = playerOf(0);
    auto* pan = spawn<AddonPanShield>(&GameController::satelliteGroup,
                                      [&](AddonPanShield* p) { p->construct(owner, 60, -2.0f, 0); });
    frames(30);
    // Clockwise: the angle falls and stays within one turn; the pan keeps its distance from the ship.
    EXPECT_GE(pan->orbitAngle, 0.0f);
    EXPECT_LT(pan->orbitAngle, kTwoPi);
    EXPECT_NEAR(pan->orbitAngle, kTwoPi - 2.0f * 30 * static_cast<float>(kStep), 0.05f);
    const V3 offset = pan->position - ship->position;
    EXPECT_NEAR(std::sqrt(offset.x * offset.x + offset.y * offset.y), 60, 0.01f);
    EXPECT_NEAR(copyOn(client(), pan)->orbitAngle, pan->orbitAngle, 0.05f);

    // An enemy in its way: the pan goes, the enemy keeps its health.
    const float a = pan->orbitAngle - 2.0f * static_cast<float>(kStep);
    TestEnemy* enemy = spawn<TestEnemy>(&GameController::enemyGroup, [&](TestEnemy* e) {
        e->construct();
        e->setHealth(10, -1);
        e->setPosition(60 * std::cos(a), -100 + 60 * std::sin(a));
    });
    const int32_t uid = pan->objectUID;
    frames(4);
    EXPECT_EQ(serverRole().lookupObject(uid), nullptr);
    EXPECT_EQ(client().lookupObject(uid), nullptr);
    EXPECT_EQ(enemy->health, 10);
}

}  // namespace
