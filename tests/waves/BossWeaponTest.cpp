#include <algorithm>

#include "WaveSession.h"
#include "appdata/GameIds.h"
#include "base/CollisionCircle.h"
#include "base/ObjectLinkNode.h"
#include "core/TextUtils.h"
#include "media/FileManager.h"
#include "player/PlayerObject.h"
#include "support/TestResources.h"

namespace {

// No boss is immune to a kind of damage, so each of the thirteen weapons at level 20 hurts each boss: a solo game
// flies the boss wave (a level planet's with its level), the invulnerable ship stands in front of a part of the
// boss that lies in the play area and fires every weapon in turn, with only that weapon's shots in flight, until
// the boss loses health.
class BossWeapons : public WaveSession, public ::testing::WithParamInterface<int32_t> {
protected:
    void SetUp() override
    {
        WaveSession::SetUp();
        engineFiles().useWad(utf8ToWide((testProgramDirectory() / "ZVKGrimtidedemo.dat.levels").string()));
    }

    // Whether the object is a boss or a part of one (the ice boss's cubes).
    static bool ofABoss(const VyrBase& object) { return object.getClass()->getName().starts_with(u"Boss"); }

    // The health of the bosses of the wave and of their parts, on the server.
    int32_t bossHealth()
    {
        int32_t total = 0;
        for (const auto& [uid, object] : serverRole().objects) {
            auto* enemy = dynamic_cast<Enemy*>(object);
            total += enemy && !enemy->bPendingDelete && ofABoss(*enemy) ? std::max(enemy->health, 0) : 0;
        }
        return total;
    }

    // A circle of a boss that the players' shots are tested against now, or none.
    CollisionCircle* target()
    {
        for (BasicLink* entry = serverController().enemyCircles.firstChild; entry; entry = entry->next) {
            auto* circle = static_cast<CollisionCircle*>(static_cast<ObjectLinkNode*>(entry)->link.get());
            if (circle && circle->enabled && circle->inPlayArea && circle->host && !circle->host->intangible &&
                ofABoss(*circle->host)) {
                return circle;
            }
        }
        return nullptr;
    }

    // Steers the ship to where it fires at the circle: back from it along the ship's heading, in the play area.
    void aimAt(const CollisionCircle& circle)
    {
        const GameController& gc = serverController();
        const V3 at = circle.centre - V3::fromAngle(gc.starfieldDirection.value) * (circle.radius + 120);
        const WorldRect& play = gc.playRect;
        playerOf(0)->inputTarget =
            V3(std::clamp(at.x, play.left, play.right), std::clamp(at.y, play.bottom, play.top), 0);
    }
};

TEST_P(BossWeapons, EveryWeaponKindAtLevelTwentyHurtsTheBoss)
{
    startGame(1);
    ASSERT_TRUE(playWave(GetParam()));
    holdButton(0, PlayerInfo::BUTTON_FIRE, true);
    playerOf(0)->lastInputFrame = vyr->frameCounter + 1;
    auto* ship = static_cast<PlayerObject*>(playerOf(0)->getShip());
    ASSERT_TRUE(runUntil([&] { return ship->isAlive() && target() != nullptr; }, int(30 / kStep)));
    onServer([&] { ship->giveInvulnerability(1000); });
    for (int32_t kind = 0; kind < weapons::kCount; ++kind) {
        SCOPED_TRACE(kind);
        holdButton(0, PlayerInfo::BUTTON_FIRE, false);
        ASSERT_TRUE(runUntil([&] { return serverController().playerBulletGroup->firstChild == nullptr; }, 600));
        onServer([&] { ship->installWeapon(kind, 20); });
        holdButton(0, PlayerInfo::BUTTON_FIRE, true);
        const int32_t before = bossHealth();
        ASSERT_GT(before, 0);
        EXPECT_TRUE(runUntil(
            [&] {
                if (CollisionCircle* circle = target()) {
                    aimAt(*circle);
                }
                return bossHealth() < before;
            },
            int(10 / kStep)));
    }
}

// The boss waves: out in space, and of the water, cave, storm and earth levels.
INSTANTIATE_TEST_SUITE_P(Campaign, BossWeapons, ::testing::Values(9, 19, 29, 39, 49, 59, 69, 79, 89, 99, 109, 119),
                         [](const auto& info) { return "Wave" + std::to_string(info.param); });

}  // namespace
