/*
 * Damages a crab boss through its four stages on the server, then compares the dropped
 * collectibles and the body's overlay frames on the server and its clients. The stages run in
 * order on one boss, so each row builds on the one before.
 */
#include <array>

#include "WaveSession.h"
#include "base/EffectSupport.h"
#include "enemies/BossCrab5A.h"
#include "objects/CollectibleGift.h"
#include "objects/CollectiblePowerup.h"

namespace {

using BossCrabStages = WaveSession;

TEST_F(BossCrabStages, EachStageDropsAPowerUpOrAGiftAndCracksItsOverlayOnEveryPeer)
{
    startGame(2);
    auto* boss = spawn<BossCrab5A>(&GameController::enemyGroup, [](BossCrab5A* made) { made->construct(); });
    struct Stage {
        int32_t stage;
        int32_t powerups;
        int32_t gifts;
        // Overlays 1 to 4 from then on.
        std::array<const char16_t*, 4> overlays;
    };
    // A cracked overlay shows its intact frame's number plus 4: the third goes from 3 to 7 first,
    // then the second, first and fourth.
    const Stage stages[] = {
        {1, 1, 0, {u"bossCrab5Body:1", u"bossCrab5Body:2", u"bossCrab5Body:7", u"bossCrab5Body:4"}},
        {2, 0, 1, {u"bossCrab5Body:1", u"bossCrab5Body:6", u"bossCrab5Body:7", u"bossCrab5Body:4"}},
        {3, 1, 0, {u"bossCrab5Body:5", u"bossCrab5Body:6", u"bossCrab5Body:7", u"bossCrab5Body:4"}},
        {4, 0, 1, {u"bossCrab5Body:5", u"bossCrab5Body:6", u"bossCrab5Body:7", u"bossCrab5Body:8"}},
    };
    for (const Stage& s : stages) {
        // Counted before the hits, so that drops left from earlier stages don't count as this
        // one's.
        const int32_t powerups = countIn<CollectiblePowerup>(*serverController().collectibleGroup);
        const int32_t gifts = countIn<CollectibleGift>(*serverController().collectibleGroup);
        ASSERT_TRUE(runUntil(
            [&] {
                // Small hits, as the equality below would miss a stage that one hit jumped over.
                hit(*boss, 1000);
                return boss->damageStage == s.stage;
            },
            600))
            << s.stage;
        // Gives the clients time to receive the drops and the new stage.
        frames(2);
        for (NetRole* role : peers()) {
            const GameController& seen = controllerOf(*role);
            EXPECT_EQ(countIn<CollectiblePowerup>(*seen.collectibleGroup), powerups + s.powerups) << s.stage;
            EXPECT_EQ(countIn<CollectibleGift>(*seen.collectibleGroup), gifts + s.gifts) << s.stage;
            const BossCrab5A* copy = role == &serverRole() ? boss : copyOn(*role, boss);
            ASSERT_NE(copy, nullptr);
            for (size_t i = 0; i < s.overlays.size(); ++i) {
                // Layer 0 is the base, so overlay i sits at i + 1.
                EXPECT_EQ(copy->bodyLayers[i + 1].pSkin, findFrame(s.overlays[i])) << s.stage << " overlay " << i + 1;
            }
        }
    }
}

}  // namespace
