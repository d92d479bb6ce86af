/*
 * Checks a random generator that must give the same numbers on every peer. Its raw output is
 * compared with the known Mersenne Twister sequence, then its range draws are run on two equally
 * seeded generators in step, its float scaling is fed edge outputs directly, and its state is
 * copied through bytes.
 */
#include <gtest/gtest.h>

#include "core/ErrorManager.h"
#include "net/InProcessRole.h"
#include "net/NetRandom.h"

namespace {

TEST(NetRandom, MatchesTheReferenceSequence)
{
    NetRandom seeded;
    seeded.seed(5489);
    NetRandom unseeded;
    EXPECT_EQ(seeded.next(), 3499211612u);
    EXPECT_EQ(unseeded.next(), 3499211612u);
    NetRandom other;
    other.seed(1);
    EXPECT_EQ(other.next(), 1791095845u);
}

TEST(NetRandom, DrawsOnlyInsideSharedBodiesAndAgreeWhenSeededAlike)
{
    FatalErrorTrap trap;
    InProcessRole role(true);
    InProcessRole::Current current(role);
    // With neither execution flag set, a draw is fatal; setting both flags below permits it.
    EXPECT_THROW(role.random.getI(0), FatalError);
    role.bExecutesOnServer = role.bExecutesOnClient = true;
    NetRandom a;
    NetRandom b;
    a.seed(42);
    b.seed(42);
    // Two draws a pass make 1,400, enough to run past the generator's 624-word state and cover its
    // refill.
    for (int i = 0; i < 700; ++i) {
        EXPECT_EQ(a.getI(1000), b.getI(1000));
        const float f = a.getF(-2.5f);
        EXPECT_EQ(f, b.getF(-2.5f));
        EXPECT_TRUE(f <= 0 && f > -2.5f);
    }
    // A zero bound returns 0 without using an output, while a bound of 1 uses one although its
    // result can only be 0.
    const int32_t index = a.index;
    EXPECT_EQ(a.getI(0), 0u);
    EXPECT_EQ(a.getF(0), 0.0f);
    EXPECT_EQ(a.index, index);
    EXPECT_EQ(a.getI(1), 0u);
    EXPECT_EQ(a.index, index + 1);
    role.bExecutesOnServer = role.bExecutesOnClient = false;
}

// The scaled draw never reaches x: the largest output wraps to 0, and one just below it, which as a float would round
// to x, stays short of it.
TEST(NetRandom, AScaledDrawStaysShortOfItsBound)
{
    struct Case {
        uint32_t output;
        float x;
    };
    for (const Case c : {Case{0xFFFFFFFFu, 1.0f}, Case{0xFFFFFFFEu, 1.0f}, Case{0xFFFFFFF0u, 3.0f},
                         Case{0xFFFFFFFEu, -1.0f}, Case{0, 5.0f}, Case{0x80000000u, 2.0f}}) {
        SCOPED_TRACE(c.output);
        const float f = NetRandom::scaleToF(c.output, c.x);
        if (c.x > 0) {
            EXPECT_TRUE(f >= 0 && f < c.x) << f;
        } else {
            EXPECT_TRUE(f <= 0 && f > c.x) << f;
        }
    }
    EXPECT_EQ(NetRandom::scaleToF(0xFFFFFFFFu, 1.0f), 0.0f);
    EXPECT_FLOAT_EQ(NetRandom::scaleToF(0x80000000u, 2.0f), 1.0f);
}

TEST(NetRandom, SurvivesItsRecordedBytes)
{
    NetRandom a;
    a.seed(7);
    // Drawing first means the bytes must carry the position in the sequence too.
    a.next();
    uint8_t bytes[NetRandom::kBytes];
    a.save(bytes);
    NetRandom b;
    b.load(bytes);
    EXPECT_EQ(a.next(), b.next());
}

}
