/*
 * Exercises the saucers flown by different pilots and the wrecks they leave behind. Saucers are
 * spawned upright on the server, then attacked, or told to attack directly, and after a few frames
 * each peer's groups are searched by class for the resulting bolts, beams, pilots and wrecks. The
 * wreck tests build on the same fixture but can also create a wreck directly, with a chosen angle
 * and launch velocity. Effects such as the warning beam and the glass are looked for on a client.
 */
#include <cmath>
#include <functional>
#include <string>
#include <utility>

#include "core/MathConstants.h"
#include "core/Vyr.h"
#include "effects/BeamEffect.h"
#include "effects/BeamSkin.h"
#include "enemies/BulletBolt1.h"
#include "enemies/BulletTaperBlue.h"
#include "enemies/Chick.h"
#include "enemies/Chicken.h"
#include "enemies/UfoSaucerAlien.h"
#include "enemies/UfoSaucerChick.h"
#include "enemies/UfoSaucerChickVariant.h"
#include "enemies/UfoSaucerChicken.h"
#include "enemies/UfoSaucerWreck.h"
#include "media/VyrGraphics.h"
#include "objects/NavGotoBezierRandom.h"
#include "support/EnemyPlay.h"

namespace {

class Saucers : public EnemyPlay {
protected:
    void SetUp() override
    {
        EnemyPlay::SetUp();
        static constexpr std::u16string_view kResources[] = {
            u"ufoSaucer",       u"ufoPilot",         u"engineUfo",     u"engineUfoDamaged",
            u"engineSputter",   u"debrisGlass",      u"debrisGlass2",  u"warningBeam",
            u"bulletBolt1Back", u"bulletBolt1Front", u"zap4",          u"impactMetal21",
            u"impactMetal22",   u"impactMetal23",    u"impactMetal24", u"impactMetal2s",
            u"beam2a",          u"taperBeamBlue",
        };
        declareArchiveResources(kResources);
    }

    template <class T>
    T* saucerAt(const V3& at)
    {
        // Upright, as the waves fly them.
        return spawnAt<T>(at, [](T* saucer) {
            saucer->construct();
            // Set after construct(), so that it replaces whatever orientation construct() left on
            // the navigator.
            saucer->navigator->setOrientation(Navigator::ORIENT_NONE);
        });
    }

    // The objects of a class in a role's enemy group.
    template <class T>
    std::vector<T*> enemiesOf(NetRole& role)
    {
        return childrenOfKind<T>(controllerOf(role).enemyGroup);
    }

    template <class T>
    std::vector<T*> enemyBulletsOf(NetRole& role)
    {
        return childrenOfKind<T>(controllerOf(role).enemyBulletGroup);
    }

    // Asks for one point more than the health left at the time of the call, then runs three frames
    // so that the death and what it spawns reach the clients.
    void kill(Enemy& enemy)
    {
        hit(enemy, forTwoPlayers(enemy.health + 1));
        frames(3);
    }
};

struct SaucerCase {
    const char* pilot;
    int32_t wave;
    int32_t health;
    int32_t points;
    // A function rather than a skin, so the frame is looked up when a copy is checked and not when
    // the table is built.
    Skin* (*unharmed)();
    bool timer;
};

// Builds the frame name from a single digit, so frame must be 0 to 9: 3 gives "ufoPilot:3".
Skin* pilotFrame(int32_t frame) { return findFrame(u"ufoPilot:" + std::u16string(1, char16_t(u'0' + frame))); }

TEST_F(Saucers, EveryPilotHasItsHealthPointsLookAndTimerOnEveryPeer)
{
    // Between wave 0 and wave 119 the alien gains 2750 health and the other two gain 2200. That is
    // 250 and 200 for each of the 11 whole tens in 119.
    const SaucerCase cases[] = {
        {"alien", 0, 1500, 9999, [] { return pilotFrame(0); }, false},
        {"alien", 119, 4250, 9999, [] { return pilotFrame(0); }, false},
        {"chick", 0, 500, 2500, [] { return pilotFrame(2); }, true},
        {"chick", 119, 2700, 2500, [] { return pilotFrame(2); }, true},
        {"chicken", 0, 1000, 5000, [] { return pilotFrame(4); }, true},
        {"chicken", 119, 3200, 5000, [] { return pilotFrame(4); }, true},
        {"variant", 0, 500, 2500, [] { return pilotFrame(2); }, false},
    };
    for (const SaucerCase& c : cases) {
        SCOPED_TRACE(std::string(c.pilot) + " " + std::to_string(c.wave));
        setWave(c.wave);
        // Copied into a std::string so that == compares the text; on the plain pointers it would
        // compare addresses.
        const std::string pilot = c.pilot;
        // The branches yield unrelated pointer types, so the casts give the conditional a common
        // one. The last branch converts by itself.
        UfoSaucer* saucer = pilot == "alien"     ? static_cast<UfoSaucer*>(saucerAt<UfoSaucerAlien>(V3()))
                            : pilot == "chick"   ? static_cast<UfoSaucer*>(saucerAt<UfoSaucerChick>(V3()))
                            : pilot == "chicken" ? static_cast<UfoSaucer*>(saucerAt<UfoSaucerChicken>(V3()))
                                                 : saucerAt<UfoSaucerChickVariant>(V3());
        onEveryCopy(saucer, [&](UfoSaucer& seen) {
            EXPECT_EQ(seen.health, c.health);
            EXPECT_EQ(seen.maxHealth, c.health);
            EXPECT_EQ(seen.points, c.points);
            EXPECT_EQ(seen.pSkin, c.unharmed());
            // The alien and the variant have no minimum attack interval. The attack tests below
            // use these two and call attack() themselves.
            EXPECT_EQ(seen.autofire.attackIntervalMin > 0, c.timer);
            EXPECT_EQ(seen.collisionCircles.firstChild != nullptr, true);
        });
    }
}

TEST_F(Saucers, TheDomeBreaksWhenHalfTheHealthIsGone)
{
    // 500 health: stage 1 from 250 down.
    UfoSaucerChick* saucer = saucerAt<UfoSaucerChick>(V3());
    // Leaves 251 health, one point above the limit, so the dome must still be whole. The single
    // point taken next lands exactly on 250.
    hit(*saucer, forTwoPlayers(249));
    frames(2);
    onEveryCopy(saucer, [](UfoSaucerChick& seen) { EXPECT_EQ(seen.damageStage, 0); });
    hit(*saucer, forTwoPlayers(1));
    frames(2);
    onEveryCopy(saucer, [](UfoSaucerChick& seen) {
        EXPECT_EQ(seen.health, 250);
        EXPECT_EQ(seen.damageStage, 1);
        EXPECT_EQ(seen.pSkin, pilotFrame(3));
    });
}

TEST_F(Saucers, ADeadSaucerLeavesAWreckHoppingUpAndItsPilotBailsOut)
{
    struct Row {
        const char* pilot;
        bool chick;
        bool chicken;
    };
    for (const Row& row : {Row{"alien", false, false}, Row{"chick", true, false}, Row{"chicken", false, true}}) {
        SCOPED_TRACE(row.pilot);
        const std::string pilot = row.pilot;
        UfoSaucer* saucer = pilot == "alien"   ? static_cast<UfoSaucer*>(saucerAt<UfoSaucerAlien>(V3(0, 50, 0)))
                            : pilot == "chick" ? static_cast<UfoSaucer*>(saucerAt<UfoSaucerChick>(V3(0, 50, 0)))
                                               : saucerAt<UfoSaucerChicken>(V3(0, 50, 0));
        // Pilots that bailed out in earlier rows are not removed, so the counts before the kill
        // are the baseline for this row.
        const size_t chicks = enemiesOf<Chick>(serverRole()).size();
        const size_t chickens = enemiesOf<Chicken>(serverRole()).size();
        kill(*saucer);
        for (NetRole* role : roles()) {
            const auto wrecks = enemiesOf<UfoSaucerWreck>(*role);
            ASSERT_EQ(wrecks.size(), 1u);
            // A hop of about 100 along the saucer's up axis, which wobbles only a little off upright.
            EXPECT_LT(std::abs(wrecks[0]->velocity.x), 8.5f);
            // Gravity has acted for up to three frames by now. At the 256 per second expected in
            // the wreck test below, that takes about 13 off the 100, hence the lower limit.
            EXPECT_GT(wrecks[0]->velocity.y, 80);
            EXPECT_EQ(enemiesOf<Chick>(*role).size(), chicks + (row.chick ? 1 : 0));
            EXPECT_EQ(enemiesOf<Chicken>(*role).size(), chickens + (row.chicken ? 1 : 0));
        }
        // Removes this row's wreck, as the next row again expects exactly one on every peer.
        // enemiesOf returns a separate vector, so the group itself is not being walked while its
        // members are marked.
        onServer([&] {
            for (UfoSaucerWreck* wreck : enemiesOf<UfoSaucerWreck>(serverRole())) {
                wreck->vanish();
                wreck->bPendingDelete = true;
            }
        });
        frames(2);
    }
    // The chicken row ran last, so its pilot should still be in the group, and the last entry is
    // taken as that pilot.
    const auto bailed = enemiesOf<Chicken>(serverRole());
    ASSERT_FALSE(bailed.empty());
    const Navigator& flight = *bailed.back()->navigator;
    EXPECT_EQ(flight.loopMode, 2);
    EXPECT_EQ(bailed.back()->turnMode, Chicken::TURN_FOLLOW_SHIP);
}

TEST_F(Saucers, TheChickSaucerFiresTwoBoltsAgainstTheStarfieldsTravel)
{
    UfoSaucerChickVariant* saucer = saucerAt<UfoSaucerChickVariant>(V3(0, 100, 0));
    // This variant has no attack timer, so the bolts counted below come from this one call.
    onServer([&] { saucer->attack(V3(0, 100, 0), 0); });
    frames(2);
    for (NetRole* role : roles()) {
        std::vector<float> headings;
        for (ChildIterator it(controllerOf(*role).enemyBulletGroup); !it.bDone; it.next()) {
            if (auto* bolt = dynamic_cast<BulletBolt1*>(it.current)) {
                headings.push_back(bolt->heading);
            }
        }
        // Stops the test here on any other count, which also keeps the two indexes below in range.
        // The order matters too: the bolt with the smaller heading is made first.
        ASSERT_EQ(headings.size(), 2u);
        // The starfield travels up (pi / 2): the bolts go down, pi / 16 either side.
        EXPECT_NEAR(headings[0], 3 * kHalfPi - kPi / 16, 1e-3);
        EXPECT_NEAR(headings[1], 3 * kHalfPi + kPi / 16, 1e-3);
    }
}

TEST_F(Saucers, TheAlienSaucerWarnsThenFiresItsBlueBeamStraightDownOnEveryPeer)
{
    UfoSaucerAlien* saucer = saucerAt<UfoSaucerAlien>(V3(0, 100, 0));
    onServer([&] { saucer->attack(V3(0, 100, 0), UfoSaucerAlien::ATTACK_WARNING); });
    frames(2);
    for (NetRole* role : roles()) {
        // The warning alone must not create the beam bullet; it appears only after the second
        // attack call.
        EXPECT_TRUE(enemyBulletsOf<BulletTaperBlue>(*role).empty());
    }
    onServer([&] { saucer->attack(V3(0, 100, 0), UfoSaucerAlien::ATTACK_BEAM); });
    frames(2);
    for (NetRole* role : roles()) {
        const std::vector<BulletTaperBlue*> beams = enemyBulletsOf<BulletTaperBlue>(*role);
        ASSERT_EQ(beams.size(), 1u);
        // Each peer must tie the beam to its own copy of the saucer, so the expected anchor is
        // looked up for every role.
        EXPECT_EQ(beams[0]->anchor.get(), static_cast<VyrBase*>(copyOn(*role, saucer)));
        EXPECT_NEAR(beams[0]->maxSpread, kPi / 16, 1e-3);
    }
}

// The warning points down the screen and reaches across its height, scaled by the zoom like the view.
TEST_F(Saucers, TheAlienSaucersWarningBeamIsAsLongAsTheScreenIsHigh)
{
    const auto height = static_cast<float>(vyr->pVyrGraphics->virtualHeight);
    ASSERT_GT(height, 0);
    // With equal sides the test could not tell a beam sized by the height from one sized by the
    // width.
    ASSERT_NE(vyr->pVyrGraphics->virtualWidth, vyr->pVyrGraphics->virtualHeight);
    constexpr float kZoom = 2.0f;
    // Set before the attack, so that the beam is created under this zoom. A factor other than 1
    // makes a missing scale show up.
    controllerOf(client()).zoomFactor = kZoom;
    UfoSaucerAlien* saucer = saucerAt<UfoSaucerAlien>(V3(0, 100, 0));
    onServer([&] { saucer->attack(V3(0, 100, 0), UfoSaucerAlien::ATTACK_WARNING); });
    frames(2);
    const std::vector<BeamEffect*> beams = childrenOfKind<BeamEffect>(controllerOf(client()).particleGroup);
    ASSERT_EQ(beams.size(), 1u);
    // The skin's width is the beam's length, because the beam lies along x until it is turned by a
    // quarter circle to point down.
    EXPECT_FLOAT_EQ(beams[0]->beamSkin()->width, height);
    EXPECT_FLOAT_EQ(beams[0]->scale.x, kZoom);
    EXPECT_NEAR(beams[0]->rotation.z, -kHalfPi, 1e-6);
}

class Wrecks : public Saucers {
protected:
    // Puts a wreck straight into the enemy group without a saucer dying first, so a test controls
    // its place, angle and launch velocity.
    UfoSaucerWreck* wreckAt(const V3& at, float angle, const V3& launch)
    {
        return spawn<UfoSaucerWreck>(&GameController::enemyGroup,
                                     [&](UfoSaucerWreck* wreck) { wreck->construct(at, angle, launch); });
    }
};

TEST_F(Wrecks, AWreckFallsSpinsAwayFromUprightAndFallsSlowerUnderWater)
{
    struct Row {
        int32_t planet;
        float angle;
        float gravity;
        float spin;
    };
    // A positive angle spins the wreck at +6, while zero or a negative one spins it at -6. Planet
    // 3 is the underwater row, with half the gravity.
    for (const Row& row : {Row{0, 0.0f, 256, -6}, Row{0, 0.5f, 256, 6}, Row{3, -0.5f, 128, -6}}) {
        SCOPED_TRACE(row.planet);
        for (NetRole* role : roles()) {
            controllerOf(*role).sceneryPlanet = row.planet;
        }
        UfoSaucerWreck* wreck = wreckAt(V3(0, 0, 0), row.angle, V3(0, 100, 0));
        // The reference values are taken after one frame, so the creation step does not count
        // towards the measured time.
        frames(1);
        const float rotation = wreck->rotation.z;
        const float velocity = wreck->velocity.y;
        frames(30);
        onEveryCopy(wreck, [&](UfoSaucerWreck& seen) {
            // Thirty frames are half a second: gravity 256 lowers the velocity by 128, and 128
            // lowers it by 64. The rotation changes by 6 * 0.5 = 3 in the direction of the spin.
            EXPECT_NEAR(seen.velocity.y, velocity - row.gravity * 0.5f, 1);
            EXPECT_NEAR(seen.rotation.z, rotation + row.spin * 0.5f, 0.05);
            EXPECT_EQ(seen.health, 1337);
        });
        onServer([&] { wreck->bPendingDelete = true; });
        frames(2);
    }
}

TEST_F(Wrecks, TheDomesGlassAndTheWrecksBlastFlyAboveTheShips)
{
    // Each case leaves its effects in the client's top effects group, over the ships, and none in the group below.
    const auto groupCounts = [&](NetRole& role) {
        const GameController& gc = controllerOf(role);
        return std::pair{gc.topEffectGroup->countChildren(), gc.effectGroup->countChildren()};
    };
    struct Case {
        const char* what;
        std::function<void()> act;
    };
    // Each action runs its own frames, so the effects already exist when the groups are counted
    // again.
    const Case cases[] = {
        {"the dome breaks",
         [&] {
             UfoSaucerChick* saucer = saucerAt<UfoSaucerChick>(V3());
             hit(*saucer, forTwoPlayers(250));
             frames(2);
         }},
        {"a wreck is shot down", [&] { kill(*wreckAt(V3(), 0, V3())); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Counted afresh for each case, since effects from the previous one may still be in the
        // groups.
        const auto [top, below] = groupCounts(client(0));
        c.act();
        const auto [topAfter, belowAfter] = groupCounts(client(0));
        EXPECT_GT(topAfter, top);
        EXPECT_EQ(belowAfter, below);
    }
}

TEST_F(Wrecks, AWreckOutOfViewGoesAtTheServersFirstTickWithoutPoints)
{
    const int32_t score = playerOf(0)->score;
    UfoSaucerWreck* wreck = wreckAt(V3(0, 5000, 0), 0, V3(0, 100, 0));
    // Kept because the wreck should be gone after the frames, when only its id can still be used
    // for the lookups.
    const int32_t uid = wreck->objectUID;
    frames(2);
    EXPECT_EQ(serverRole().lookupObject(uid), nullptr);
    EXPECT_EQ(client(0).lookupObject(uid), nullptr);
    EXPECT_EQ(playerOf(0)->score, score);
}

}  // namespace
