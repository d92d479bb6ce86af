/*
 * Ticks a sprite by hand, without a scene, and checks its delay, fades and removal through the
 * alpha byte of its colour.
 */
#include <gtest/gtest.h>

#include "effects/TimedSprite.h"

namespace {

uint32_t alphaOf(const TimedSprite& s) { return s.color >> 24; }

}  // namespace

TEST(TimedSprite, WaitsThenFadesInHoldsFadesOutAndRemovesItself)
{
    TimedSprite sprite;
    sprite.color = 0x00123456;
    sprite.delay = 0.5;
    sprite.lifetime = 2;
    sprite.fadeIn = 0.5;
    sprite.fadeOut = 1;

    sprite.tick(0, 0.25);
    EXPECT_EQ(sprite.age, 0) << "no ageing while the delay runs";
    EXPECT_EQ(alphaOf(sprite), 0u);
    sprite.tick(0, 0.25);  // the delay ends and the sprite starts ageing in the same tick
    EXPECT_EQ(sprite.age, 0.25);
    // Age 0.25 of a 0.5 s fade-in is half of 255, cut to 127.
    EXPECT_EQ(alphaOf(sprite), 127u);
    EXPECT_EQ(sprite.color & 0xFFFFFF, 0x123456u) << "only the alpha byte changes";
    // Age 0.75 lies between the end of the fade-in at 0.5 and the start of the fade-out at 1.
    sprite.tick(0, 0.5);
    EXPECT_EQ(alphaOf(sprite), 255u);
    sprite.tick(0, 0.75);  // age 1.5 of 2, half way through the fade-out
    EXPECT_EQ(alphaOf(sprite), 127u);
    EXPECT_FALSE(sprite.bPendingDelete);
    sprite.tick(0, 0.75);
    EXPECT_EQ(alphaOf(sprite), 0u) << "a step past the end gives no negative alpha";
    EXPECT_TRUE(sprite.bPendingDelete);
}

TEST(TimedSprite, WithoutFadesKeepsItsAlphaAndCanStayAfterItsLife)
{
    TimedSprite sprite;
    sprite.color = 0xFFFFFFFF;
    sprite.lifetime = 1;
    sprite.removeWhenDone = false;
    // Five half-second ticks add up to 2.5 s, well past the life of 1 s.
    for (int i = 0; i < 5; ++i) {
        sprite.tick(0, 0.5);
    }
    EXPECT_EQ(alphaOf(sprite), 255u);
    EXPECT_FALSE(sprite.bPendingDelete);
}
