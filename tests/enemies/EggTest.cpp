/*
 * Makes chicks, chickens, pilots and metal chickens attack and checks the bullets that come out,
 * then launches eggs directly to test their look, how they break at the ground and what they hit.
 * Attacks are run on the server, and after a frame or two each client must hold the same bullets
 * under the same ids and at nearly the same places. Launched eggs skip the attack, which lets a
 * test fix their size, heading and speed. An egg that may be gone is looked up by id.
 */
#include <cmath>

#include "support/EnemyPlay.h"
#include "core/MathConstants.h"
#include "base/EffectSupport.h"
#include "enemies/BulletBolt4.h"
#include "enemies/BulletDroppings.h"
#include "enemies/Chick.h"
#include "enemies/ChickenMetal.h"
#include "enemies/ChickenPilot.h"
#include "enemies/Egg5.h"
#include "media/Texture.h"

namespace {

// Headings are in radians, turning counterclockwise from the right with y up, so three quarter
// turns point down.
constexpr float kStraightDown = 3 * kPi / 2;

class EnemyAttacks : public EnemyPlay {
protected:
    // The bullets of one class in a role's enemy-bullet group, in creation order.
    template <class T>
    std::vector<T*> bulletsOn(NetRole& role)
    {
        return childrenOfKind<T>(controllerOf(role).enemyBulletGroup);
    }

    // Every peer holds the same bullets of the class under the same ids, at the same place.
    template <class T>
    void expectEveryPeerHolds(size_t count)
    {
        const std::vector<T*> own = bulletsOn<T>(serverRole());
        ASSERT_EQ(own.size(), count);
        for (auto& peer : clients) {
            const std::vector<T*> seen = bulletsOn<T>(*peer);
            // Checked before the loop, which indexes both lists in step and would run past the end
            // of a shorter one.
            ASSERT_EQ(seen.size(), count);
            for (size_t i = 0; i < count; ++i) {
                // Matching ids position by position also checks that the bullets were created in
                // the same order.
                EXPECT_EQ(seen[i]->objectUID, own[i]->objectUID);
                EXPECT_NEAR(seen[i]->position.x, own[i]->position.x, 0.5);
                EXPECT_NEAR(seen[i]->position.y, own[i]->position.y, 0.5);
            }
        }
    }

    template <class T>
    T* enemyAt(const V3& at)
    {
        return spawnAt<T>(at, [](T* enemy) { enemy->construct(); });
    }

    // Sends the enemy's attack as its timer does.
    void attack(Enemy& enemy)
    {
        onServer([&] { enemy.attack(enemy.position, 0); });
    }

    Egg5* launchEgg(const V3& at, float heading, float speed, float size = 1.0f, bool firstFrame = true)
    {
        return spawn<Egg5>(&GameController::enemyBulletGroup,
                           [&](Egg5* egg) { egg->launch(at, heading, speed, size, firstFrame); });
    }
};

TEST_F(EnemyAttacks, AChickLetsADroppingFallAgainstTheFlightOnEveryPeer)
{
    setWave(119);
    Chick* chick = spawnAt<Chick>(V3(20, 100, 0), [](Chick* c) { c->construct(); });
    attack(*chick);
    frames(2);
    expectEveryPeerHolds<BulletDroppings>(1);
    const BulletDroppings* dropping = bulletsOn<BulletDroppings>(serverRole())[0];
    EXPECT_NEAR(dropping->heading, kStraightDown, 1e-3);
    // Spawned at y 100, the chick must let the dropping go downwards, so after two frames it is
    // already below that height.
    EXPECT_LT(dropping->position.y, 100);
}

TEST_F(EnemyAttacks, AChickenLaysAnEggBelowItselfThatFallsAtItsDrawnSpeed)
{
    setWave(0);
    Chicken* chicken = spawnAt<Chicken>(V3(0, 100, 0), [](Chicken* c) { c->construct(); });
    attack(*chicken);
    frames(1);
    expectEveryPeerHolds<Egg5>(1);
    const Egg5* egg = bulletsOn<Egg5>(serverRole())[0];
    EXPECT_NEAR(egg->heading, kStraightDown, 1e-3);
    const float speed = std::hypot(egg->velocity.x, egg->velocity.y);
    // The speed is drawn from 50 to 100, so only the range can be checked, with half a unit to
    // spare at either end.
    EXPECT_GE(speed, 50 - 0.5);
    EXPECT_LE(speed, 100 + 0.5);
    // No player owns an egg laid by an enemy.
    EXPECT_FALSE(egg->playerOwner.get());
}

TEST_F(EnemyAttacks, APilotLaysTwoEggsSideBySide)
{
    ChickenPilot* pilot = spawnAt<ChickenPilot>(V3(0, 100, 0), [](ChickenPilot* c) { c->construct(); });
    attack(*pilot);
    frames(1);
    expectEveryPeerHolds<Egg5>(2);
    const std::vector<Egg5*> eggs = bulletsOn<Egg5>(serverRole());
    // The absolute value leaves open which of the two eggs is created first.
    EXPECT_NEAR(std::fabs(eggs[0]->position.x - eggs[1]->position.x), 20, 0.5);
    EXPECT_NEAR(eggs[0]->position.y, eggs[1]->position.y, 0.5);
    // Both eggs share a single drawn speed; with a draw for each, the pair would drift apart.
    EXPECT_NEAR(std::hypot(eggs[0]->velocity.x, eggs[0]->velocity.y),
                std::hypot(eggs[1]->velocity.x, eggs[1]->velocity.y), 1e-3);
}

TEST_F(EnemyAttacks, AMetalChickenAimsItsBoltAtMostAnEighthTurnFromItsDropHeading)
{
    // The only ship is straight above: the bolt leaves turned by the whole eighth of a half turn.
    giveShip(0, V3(0, 200, 0));
    // The ship's circle settles at its new place first: its first sweep runs from where it waited, through
    // the chicken.
    frames(2);
    ChickenMetal* metal = spawnAt<ChickenMetal>(V3(0, 0, 0), [](ChickenMetal* c) { c->construct(); });
    attack(*metal);
    frames(2);
    expectEveryPeerHolds<BulletBolt4>(1);
    const BulletBolt4* bolt = bulletsOn<BulletBolt4>(serverRole())[0];
    // The heading travels as a 16-bit float.
    EXPECT_NEAR(std::fabs(bolt->heading - kStraightDown), kPi / 8, 0.005);
}

struct EggLookCase {
    float size;
    bool firstFrame;
    int32_t frame;
    float scale;
};

TEST_F(EnemyAttacks, LargerEggsUseLargerFramesAtASmallerScale)
{
    const Texture* sheet = findSheet(u"egg");
    ASSERT_EQ(sheet->skins.size(), 4u);
    // Frames 0 and 1 belong to small eggs and 2 and 3 to large ones, the even one when firstFrame
    // is true. Large frames are drawn at half the size, so size 2 gives scale 1 and size 5 gives
    // 2.5, while 1.01 still uses a small frame at scale 1.01. Where the switch falls between 1.01
    // and 2 is not pinned down here.
    const EggLookCase cases[] = {{1.0f, true, 0, 1.0f},  {1.0f, false, 1, 1.0f}, {2.0f, true, 2, 1.0f},
                                 {2.0f, false, 3, 1.0f}, {1.01f, true, 0, 1.01f}, {5.0f, false, 3, 2.5f}};
    for (const EggLookCase& c : cases) {
        SCOPED_TRACE(c.size);
        Egg5* egg = launchEgg(V3(0, 0, 0), kStraightDown, 0, c.size, c.firstFrame);
        frames(1);
        onEveryCopy(egg, [&](Egg5& seen) {
            EXPECT_EQ(seen.pSkin, sheet->skins[static_cast<size_t>(c.frame)]);
            EXPECT_NEAR(seen.scale.x, c.scale, 0.01);
        });
        // Each egg is removed so that they do not pile up at the same point from case to case.
        onServer([&] { egg->bPendingDelete = true; });
    }
}

TEST_F(EnemyAttacks, AnEggBreaksUpToSixteenUnitsPastTheGroundLine)
{
    // The ground line lies 25 units above the lower edge of the view, and the eggs start 20 units
    // above that line.
    const float ground = serverController().visibleRect.bottom + 25;
    // The break offset varies from egg to egg, so several are tried, each against its own value.
    for (int i = 0; i < 3; ++i) {
        Egg5* egg = launchEgg(V3(0, ground + 20, 0), kStraightDown, 120);
        // Read before the egg falls, since the object is gone once it breaks.
        const float offset = egg->breakOffset;
        EXPECT_GE(offset, -16);
        EXPECT_LE(offset, 0);
        const int32_t uid = egg->objectUID;
        float lastY = 0;
        ASSERT_TRUE(runUntil(
            [&] {
                auto* alive = dynamic_cast<Egg5*>(serverRole().lookupObject(uid));
                // Keeps the last height seen while the egg was alive; once the lookup fails the
                // old value stays. With an offset of -10 it must lie between 13 and 7 units below
                // the ground line, the margin allowing for the distance covered in one frame.
                lastY = alive ? alive->position.y : lastY;
                return alive == nullptr;
            },
            120));
        EXPECT_LT(lastY, ground + offset + 3);
        EXPECT_GT(lastY, ground + offset - 3);
        frames(2);
        for (auto& peer : clients) {
            EXPECT_EQ(peer->lookupObject(uid), nullptr);
        }
    }
}

TEST_F(EnemyAttacks, EggsHitShipsButPassThroughIntangibleOnes)
{
    for (bool intangible : {false, true}) {
        SCOPED_TRACE(intangible);
        // Each round gives the ship afresh (alive, at the point), the one the first round's egg brought down too.
        PlayerObject* ship = giveShip(0, V3(0, 0, 0));
        frames(2);
        if (intangible) {
            // Made intangible only after the ship has settled, and before the egg is launched.
            onServer([&] { ship->setIntangible(true); });
        }
        Egg5* egg = launchEgg(V3(0, 60, 0), kStraightDown, 120);
        const int32_t uid = egg->objectUID;
        frames(45);
        // The two outcomes are opposite: a tangible ship uses up the egg and is brought down, an
        // intangible one stays alive and the egg flies on.
        EXPECT_EQ(serverRole().lookupObject(uid) == nullptr, !intangible);
        EXPECT_EQ(ship->state == PlayerObject::STATE_ALIVE, intangible);
        onServer([&] {
            // Looked up again by id, because in the tangible round the egg has already been
            // deleted and its pointer must not be used.
            if (auto* left = serverRole().lookupObject(uid)) {
                left->bPendingDelete = true;
            }
        });
        frames(2);
    }
}

}  // namespace
