#include <cmath>

#include "support/CraftSession.h"
#include "effects/Shockwave.h"

namespace {

// Blasts in a hosted one-player game, against test crafts on the enemy side.
class Blasts : public CraftSession {
protected:
    // A rocket's blast at (x, y): radius 1000, damage 1000 falling to 100, two seconds to grow.
    Shockwave* blast(float x, float y, bool owned = true)
    {
        PlayerInfo* owner = owned ? playerOf(0) : nullptr;
        return spawn<Shockwave>(&GameController::effectGroup,
                                [&](Shockwave* s) { s->create(owner, V3(x, y, 0), 1000, 1000, 100, 2, 0.5); });
    }

    // Frames until the craft has been hit (at most `limit`).
    int framesUntilHit(TestCraft* craft, int limit = 200)
    {
        int n = 0;
        while (craft->damageTaken == 0 && n < limit) {
            frame();
            ++n;
        }
        return n;
    }
};

TEST_F(Blasts, ARocketBlastHitsACircleOnceWhenItsEdgeArrives)
{
    TestCraft* craft = spawnCraft(true, 300, 0, 1, 20);
    frames(2);
    Shockwave* wave = blast(-200, 0);
    const int32_t waveUid = wave->objectUID;
    const int hitFrame = framesUntilHit(craft);
    // The edge reaches a circle of radius 20 whose centre is 500 away when the progress passes 0.48.
    EXPECT_NEAR(hitFrame * GameFixture::kStep * 0.5, 0.48, 0.02);
    EXPECT_GT(craft->damageTaken, 560);
    EXPECT_LT(craft->damageTaken, 568);
    const int32_t damage = craft->damageTaken;
    frames(30);
    EXPECT_EQ(craft->damageTaken, damage);
    // The hit ran on every peer and counts for the blast's player.
    EXPECT_EQ(copyOn(client(), craft)->damageTaken, damage);
    EXPECT_EQ(playerOf(0)->damageDealt, damage);
    EXPECT_EQ(playerOf(0, &client())->damageDealt, damage);
    EXPECT_NEAR(copyOn(client(), wave)->heading, 0, 1e-3f);
    // Grown in two seconds, it goes on every peer.
    frames(200);
    EXPECT_EQ(serverRole().lookupObject(waveUid), nullptr);
    EXPECT_EQ(copyOn(client(), craft)->damageTaken, damage);
}

TEST_F(Blasts, EachCircleInRangeTakesItsOwnHit)
{
    TestCraft* twin = spawnCraft(true, 50, 0, 2, 5);
    frames(2);
    blast(0, 0);
    frames(60);
    // Two hits of a little under 1000 each, a frame apart.
    EXPECT_GT(twin->damageTaken, 2 * 940);
    EXPECT_LT(twin->damageTaken, 2 * 960);
}

TEST_F(Blasts, OnlyTangibleCirclesListedAtTheStartAreHit)
{
    TestCraft* hidden = spawnCraft(true, 100, 0, 1, 5);
    frames(2);
    blast(0, 0);
    TestCraft* late = spawnCraft(true, -100, 0, 1, 5);
    onServer([&] { hidden->setIntangible(true); });
    frames(30);
    EXPECT_EQ(hidden->damageTaken, 0);
    // Tangible again while the blast still grows: hit then, with the damage of that moment (progress 31/120).
    onServer([&] { hidden->setIntangible(false); });
    frame();
    EXPECT_GT(hidden->damageTaken, 760);
    EXPECT_LT(hidden->damageTaken, 775);
    frames(150);
    EXPECT_EQ(late->damageTaken, 0);
}

TEST_F(Blasts, ABlastWithoutAnOwnerDealsNoDamage)
{
    TestCraft* craft = spawnCraft(true, 10, 0, 1, 5);
    frames(2);
    blast(0, 0, false);
    frames(150);
    EXPECT_EQ(craft->damageTaken, 0);
}

} // namespace
