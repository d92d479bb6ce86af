/*
 * Checks two bubble enemies on a server and its client: a shield wrapped around other enemies, and
 * a bubble that holds food. The tests spawn objects on the server, change them inside onServer,
 * let frames pass so the change can travel, then compare the copies the peers hold. A shield that
 * may be deleted is followed by its objectUID, because its pointer must not be used afterwards.
 */
#include "base/EffectSupport.h"
#include "core/Packet.h"
#include "enemies/BubbleShield.h"
#include "enemies/EnemyDummy.h"
#include "enemies/FoodBubble.h"
#include "objects/CollectibleFood.h"
#include "support/EnemyPlay.h"

namespace {

class Bubbles : public EnemyPlay {
protected:
    void SetUp() override
    {
        EnemyPlay::SetUp();
        static constexpr std::u16string_view kBubbleResources[] = {u"bubble", u"food", u"bubblePop", u"bubbleGlop"};
        declareArchiveResources(kBubbleResources);
    }

    // firstDelay is the length of the first solid phase, solid that of the later ones and popped
    // that of each gap between them, in seconds. second may be null, for a shield that depends on
    // held alone.
    BubbleShield* shieldAround(VyrBase* held, VyrBase* second, double firstDelay, double solid, double popped)
    {
        return spawnAt<BubbleShield>(V3(), [&](BubbleShield* bubble) {
            bubble->construct(held, second, 40, firstDelay, solid, popped);
        });
    }

    EnemyDummy* dummy()
    {
        return spawnAt<EnemyDummy>(V3(), [](EnemyDummy* d) { d->construct(); });
    }
};

TEST_F(Bubbles, AShotAtAShieldDoesNoHarmAndOnlyMakesItWobble)
{
    // Phases of 999 s keep the timetable from popping the bubble while the hit is being watched.
    BubbleShield* bubble = shieldAround(dummy(), nullptr, 999, 999, 1);
    hit(*bubble, 5000, 1);
    frames(2);
    onEveryCopy(bubble, [](BubbleShield& seen) {
        EXPECT_EQ(seen.health, 1);
        EXPECT_GT(seen.wobble.value, 0.9f);
        EXPECT_FALSE(seen.countsForStatistics);
    });
    frames(70);
    EXPECT_FLOAT_EQ(bubble->wobble.value, 0);
}

TEST_F(Bubbles, AShieldBlinksOnItsTimetable)
{
    BubbleShield* bubble = shieldAround(dummy(), nullptr, 2, 3, 1);
    // Solid for 2 s, popped for 1 s, solid for 3 s, popped again.
    const std::pair<int, int32_t> checks[] = {{110, 0}, {20, 1}, {60, 0}, {170, 0}, {20, 1}};
    // The waits add up, so the checks come after 110, 130, 190, 360 and 380 frames. The first two
    // lie on either side of the pop at 2 s, the last two on either side of the one at 2 + 1 + 3 =
    // 6 s.
    for (const auto& [wait, state] : checks) {
        frames(wait);
        // Before C++20 a lambda cannot capture a structured binding, hence the plain copy.
        const int32_t expected = state;
        onEveryCopy(bubble, [&](BubbleShield& seen) {
            EXPECT_EQ(seen.state, expected);
            EXPECT_EQ(seen.bHidden, expected == BubbleShield::BUBBLE_POPPED);
            EXPECT_EQ(circleOf(seen)->enabled, expected == BubbleShield::BUBBLE_SOLID);
        });
    }
}

TEST_F(Bubbles, AShieldFollowsItsObjectsIntangibilityAndPopsWhenWhatItNeedsIsGone)
{
    struct Case {
        const char* gone;
        bool withSecond;
        bool removeSecond;
        bool pops;
    };
    for (const Case& c : {Case{"nothing", true, false, false}, Case{"the second object", true, true, true},
                          Case{"the protected object", false, false, true}}) {
        SCOPED_TRACE(c.gone);
        EnemyDummy* held = dummy();
        EnemyDummy* second = c.withSecond ? dummy() : nullptr;
        BubbleShield* bubble = shieldAround(held, second, 999, 999, 1);
        onServer([&] { held->setIntangible(true); });
        frames(3);
        onEveryCopy(bubble, [](BubbleShield& seen) { EXPECT_TRUE(seen.intangible); });
        const int32_t id = bubble->objectUID;
        // pops doubles as the delete flag: the first row writes false to held, so nothing goes.
        // removeSecond is set only in the row that also has a second object, so a null second is
        // never reached.
        onServer([&] { (c.removeSecond ? second : held)->bPendingDelete = c.pops; });
        frames(4);
        EXPECT_EQ(serverRole().lookupObject(id) == nullptr, c.pops);
        EXPECT_EQ(client().lookupObject(id) == nullptr, c.pops);
    }
}

TEST_F(Bubbles, AFoodBubbleShowsAndDropsItsOwnFood)
{
    FoodBubble* bubble = spawnAt<FoodBubble>(V3(), [](FoodBubble* b) { b->construct(3); });
    onEveryCopy(bubble, [](FoodBubble& seen) {
        EXPECT_EQ(seen.foodSprite.pSkin, findFrame(u"food:3"));
        EXPECT_FLOAT_EQ(seen.dropChance[11], 1.0f);
        EXPECT_EQ(seen.dropCount[11], 1);
    });
    hit(*bubble, 5000, 1);
    frames(2);
    EXPECT_EQ(bubble->health, 1);
}

TEST_F(Bubbles, EveryKindOfFoodBubbleDropsTheFoodItShowsOnEveryPeer)
{
    for (int32_t kind = 0; kind < FoodBubble::kFoodKinds; ++kind) {
        SCOPED_TRACE(kind);
        FoodBubble* bubble = spawnAt<FoodBubble>(V3(), [&](FoodBubble* b) { b->construct(kind); });
        // Kind 3 becomes "food:3". Adding the kind to '0' gives one digit, so this holds for kinds
        // 0 to 9 only.
        const std::u16string shown = u"food:" + std::u16string(1, char16_t(u'0' + kind));
        onEveryCopy(bubble, [&](FoodBubble& seen) { EXPECT_EQ(seen.foodSprite.pSkin, findFrame(shown)); });
        // Death is called directly, since the test above shows that even a hit of 5000 leaves the
        // health at 1.
        onServer([&] { bubble->onDeath(nullptr); });
        frames(2);
        for (NetRole* role : roles()) {
            int32_t dropped = 0;
            for (ChildIterator it(controllerOf(*role).collectibleGroup); !it.bDone; it.next()) {
                const auto* food = dynamic_cast<CollectibleFood*>(it.current);
                // Only this round's kind counts, so food still lying about from earlier rounds
                // cannot upset the expected single drop.
                dropped += food && food->foodType == kind ? 1 : 0;
            }
            EXPECT_EQ(dropped, 1);
        }
    }
}

TEST_F(Bubbles, ACopyNamingNoKindOfFoodIsRefused)
{
    FoodBubble* bubble = spawnAt<FoodBubble>(V3(), [](FoodBubble* b) { b->construct(3); });
    Packet written(Packet::KIND_NETWORK);
    // The bad kind exists only while the packet is written. Putting 3 back within the same server
    // call keeps the 12 out of the bubble's ordinary replication.
    onServer([&] {
        bubble->foodKind = 12;
        bubble->netReplicate(written);
        bubble->foodKind = 3;
    });
    Packet reading(Packet::KIND_NETWORK, written.contentLength());
    reading.loadFrom(written.data(), size_t(written.contentLength()));
    FoodBubble* copy = copyOn(client(), bubble);
    onClient([&] { copy->netReplicate(reading); });
    EXPECT_TRUE(reading.failed());
    EXPECT_EQ(copy->foodKind, 3);
}

}  // namespace
