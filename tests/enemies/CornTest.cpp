/*
 * Exercises corns, which are shoved and heated but not hurt by shots, and corn fireworks, which
 * burst after a time or when shot down. Both end in popcorn, so most outcomes are read by counting
 * popcorn of one exact class in a role's collectibles group, on the server and on a client, along
 * with the player's score. The last test instead calls the local bodies directly while
 * registration is switched off and reads the fatal message each one gives.
 */
#include <cmath>
#include <string>

#include "core/ChildIterator.h"
#include "core/MathConstants.h"
#include "enemies/Corn.h"
#include "enemies/CornFirework.h"
#include "enemies/CornFireworkMinion.h"
#include "objects/CollectiblePopcornMinion.h"
#include "support/EnemyPlay.h"
#include "support/FatalMessage.h"

namespace {

class Corns : public EnemyPlay {
protected:
    void SetUp() override
    {
        EnemyPlay::SetUp();
        declareAllArchiveResources();
    }

    Corn* cornAt(const V3& at, float speed, float heading, float heatRate)
    {
        // The corn gets its place from the first argument of construct(), which is why spawnAt is
        // handed a zero point here.
        return spawnAt<Corn>(V3(), [&](Corn* corn) { corn->construct(at, speed, heading, 1.0f, heatRate); });
    }

    template <class T = CornFirework>
    T* fireworkAt(const V3& at)
    {
        // Here the place comes from spawnAt, and the zero vector leaves the firework without a
        // flight, so it bursts where it was put.
        return spawnAt<T>(at, [](T* firework) { firework->construct(1.0f, V3(), 40); });
    }

    // The popcorn of a kind in a role's collectibles group.
    template <class T>
    static int32_t popcornIn(NetRole& role)
    {
        int32_t count = 0;
        for (ChildIterator it(controllerOf(role).collectibleGroup); !it.bDone; it.next()) {
            // Class records are compared by address, which matches the exact class only: minion
            // popcorn is not counted as ordinary popcorn, nor the other way round.
            count += it.current->getClass() == &T::classRecord ? 1 : 0;
        }
        return count;
    }

    void expectPopcornOnEveryPeer(int32_t expected)
    {
        EXPECT_EQ(popcornIn<CollectiblePopcorn>(serverRole()), expected);
        EXPECT_EQ(popcornIn<CollectiblePopcorn>(client()), expected);
    }

    static float speedOf(const Corn& corn) { return std::hypot(corn.velocity.x, corn.velocity.y); }
};

TEST_F(Corns, AShotShovesAndSpinsTheCornButNeverHurtsIt)
{
    Corn* corn = cornAt(V3(0, 0, 0), 50, kPi, 0.5f);
    for (int32_t shot = 0; shot < 3; ++shot) {
        // The hit point is taken from the anchor anew for each shot, since the shot before has set
        // the corn moving. Each shot deals five times the corn's 1000 health, so unchanged health
        // cannot be put down to weak damage.
        hitAt(*corn, corn->anchor + V3(0, -20, 0), 5000, 1);
        frames(2);
    }
    onEveryCopy(corn, [&](Corn& seen) {
        EXPECT_EQ(seen.health, 1000);
        // Guards the dereference on the next line. Inside a lambda an ASSERT leaves only that
        // lambda, so the remaining checks of the test still run.
        ASSERT_NE(seen.heater.get(), nullptr);
        // Each peer has its own player object, so the heater is compared by id and not by pointer.
        EXPECT_EQ(seen.heater.get()->objectUID, playerOf(0)->objectUID);
        EXPECT_GE(speedOf(seen), 75 - 1);
        EXPECT_LE(speedOf(seen), 256 + 1);
        EXPECT_LE(std::fabs(seen.spin), kPi + 1e-3f);
    });
    EXPECT_EQ(playerOf(0)->score, 0);
}

// Outside the view a corn moving further out is turned back on that axis alone; one moving back in is left be.
TEST_F(Corns, ACornOutsideTheViewTurnsBackOnlyOnTheAxisItIsLeavingBy)
{
    const WorldRect view = serverController().visibleRect;
    const float midY = (view.top + view.bottom) / 2;
    // The x and y share of a speed of 50 on a diagonal, about 35.36.
    const float r = 50 * std::sqrt(0.5f);
    struct Case {
        const char* what;
        V3 at;
        float heading;
        V3 velocity;
    };
    // Heading pi starts as (-50, 0); left of the view that is leaving, so x flips to 50, while
    // heading 0 there already gives (50, 0) and stays. Heading 3 pi / 4 starts as (-r, r): at the
    // top left corner both parts flip, but at mid height only x does, giving (r, r).
    const Case cases[] = {
        {"left, leaving", V3(view.left - 20, midY, 0), kPi, V3(50, 0, 0)},
        {"left, coming back", V3(view.left - 20, midY, 0), 0, V3(50, 0, 0)},
        {"right, leaving", V3(view.right + 20, midY, 0), 0, V3(-50, 0, 0)},
        {"right, coming back", V3(view.right + 20, midY, 0), kPi, V3(-50, 0, 0)},
        {"top, leaving", V3(0, view.top + 20, 0), kHalfPi, V3(0, -50, 0)},
        {"bottom, leaving", V3(0, view.bottom - 20, 0), -kHalfPi, V3(0, 50, 0)},
        {"top left, leaving by both", V3(view.left - 20, view.top + 20, 0), 3 * kPi / 4, V3(r, -r, 0)},
        {"left, leaving upwards inside the height", V3(view.left - 20, midY, 0), 3 * kPi / 4, V3(r, r, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Corn* corn = cornAt(c.at, 50, c.heading, 0);
        // Three frames also show that the turn happens once: a second flip would bring the leaving
        // velocity back.
        frames(3);
        onEveryCopy(corn, [&](Corn& seen) {
            EXPECT_NEAR(seen.velocity.x, c.velocity.x, 0.2f);
            EXPECT_NEAR(seen.velocity.y, c.velocity.y, 0.2f);
        });
    }
}

TEST_F(Corns, ACornInTheUpperFifthHeatsRedAndPopsIntoPopcornForItsHeater)
{
    const WorldRect view = serverController().visibleRect;
    Corn* corn = cornAt(V3(0, view.top - 10, 0), 0, 0, 0.5f);
    // This shot is what makes player 0 the heater, who is later paid for the pop.
    hitAt(*corn, corn->anchor + V3(-20, 0, 0), 10, 1);
    // The shot has also shoved the corn, so it is put back at its place with zero velocity;
    // otherwise it could drift out of the upper fifth and stop heating.
    onServer([&] { corn->setMotion(V3(0, view.top - 10, 0), V3(), corn->rotation.z, 0); });
    // At a heat rate of 0.5 these frames should bring the heat to about 0.5, the middle of the
    // window checked below and well short of popping.
    frames(60);
    EXPECT_GT(corn->heat, 0.4f);
    EXPECT_LT(corn->heat, 0.6f);
    runUntil([&] { return popcornIn<CollectiblePopcorn>(serverRole()) > 0; }, 600);
    frames(2);
    expectPopcornOnEveryPeer(Corn::kPopcorn);
    int32_t points = 0;
    // The expected score goes through the game's own points calculation, run in the server's
    // context, because the 10000 base need not be what the player receives.
    onServer([&] { points = GameObject::calcFinalPoints(10000); });
    EXPECT_EQ(playerOf(0)->score, points);
}

TEST_F(Corns, AFireworkWithNoFlightBurstsASecondAfterItBeganAndScoresForNobody)
{
    CornFirework* firework = fireworkAt(V3(0, 50, 0));
    // Nothing may have burst after 50 frames, and everything must have after 20 more, which
    // brackets the one-second fuse from both sides.
    frames(50);
    EXPECT_EQ(popcornIn<CollectiblePopcorn>(serverRole()), 0);
    // The id is kept because the firework is deleted after the burst and its pointer can no longer
    // be used.
    const int32_t id = firework->objectUID;
    frames(20);
    expectPopcornOnEveryPeer(Corn::kPopcorn);
    frames(2);
    EXPECT_EQ(serverRole().lookupObject(id), nullptr);
    EXPECT_EQ(playerOf(0)->score, 0);
}

TEST_F(Corns, AFireworkShotDownBurstsAtOnceAndTheBossesMinionCountsForNothing)
{
    CornFirework* firework = fireworkAt(V3(0, 50, 0));
    hit(*firework, forTwoPlayers(3000));
    frames(2);
    expectPopcornOnEveryPeer(Corn::kPopcorn);
    EXPECT_GT(playerOf(0)->score, 0);

    // A copy of the counters taken before the minion is spawned, so both its creation and its
    // death would show as a difference.
    const Stats before = serverController().waveStats;
    CornFireworkMinion* minion = fireworkAt<CornFireworkMinion>(V3(0, 50, 0));
    EXPECT_EQ(minion->points, 1);
    hit(*minion, forTwoPlayers(3000));
    frames(2);
    EXPECT_EQ(popcornIn<CollectiblePopcornMinion>(serverRole()), Corn::kPopcorn);
    EXPECT_EQ(popcornIn<CollectiblePopcornMinion>(client()), Corn::kPopcorn);
    EXPECT_EQ(serverController().waveStats.enemiesSpawned, before.enemiesSpawned);
    EXPECT_EQ(serverController().waveStats.enemiesKilled, before.enemiesKilled);
}

// A pick-up or circle the corns make while the role takes no new objects is fatal under the body that makes it; the
// enemy's own parts, made first, under the enemy's.
TEST_F(Corns, ARefusedRegistrationIsReportedUnderTheCornsBody)
{
    Corn* corn = cornAt(V3(0, 0, 0), 50, kPi, 0.5f);
    CornFirework* firework = fireworkAt(V3(0, 100, 0));
    frames(2);
    // These two are never spawned, so their construct bodies are the first to register anything
    // and fail in the enemy part. The two above were built while registration was allowed and can
    // therefore fail only in their death and burst bodies.
    Corn unbuiltCorn;
    CornFirework unbuiltFirework;
    const std::pair<std::function<void()>, const char16_t*> bodies[] = {
        {[&] { unbuiltCorn.local_constructCorn(V3(), 50, 0, 1, 0.5f); }, u"Function: Enemy::local_construct()"},
        {[&] { unbuiltFirework.local_constructFirework(1, V3(), 40); }, u"Function: Enemy::local_construct()"},
        {[&] { corn->local_onDeath(nullptr); }, u"Function: Corn::local_onDeath()"},
        {[&] { firework->local_explode(); }, u"Function: CornFirework::local_explode()"},
    };
    for (const auto& [body, function] : bodies) {
        // Structured bindings cannot be captured by reference in C++17, hence the init captures
        // that copy them.
        onServer([&, body = body, function = function] {
            THEROLE->bAllowNewObjectRegistations = false;
            const std::u16string message = fatalMessage(body);
            // Registration is allowed again before the checks, so it is off only while the body
            // under test runs.
            THEROLE->bAllowNewObjectRegistations = true;
            EXPECT_NE(message.find(u"Statement: THEROLE->bAllowNewObjectRegistations"), std::u16string::npos)
                << wideToUtf8(message);
            EXPECT_NE(message.find(function), std::u16string::npos) << wideToUtf8(message);
        });
    }
}

}  // namespace
