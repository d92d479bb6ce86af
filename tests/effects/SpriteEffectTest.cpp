/*
 * Ticks sprite effects through their lives and checks size, colour, skin and removal at chosen
 * moments. Animated effects are handed to the scene with add, advanced by steps in ticks of 1/64
 * second and read through the returned pointer; runUntil then counts the ticks until the scene is
 * empty. That pointer is stale once the effect has left the scene, so a value needed afterwards is
 * copied first. Objects on the stack serve where a constructor or direct calls to tick are enough.
 * The expected figures rest on exact tick counts.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "EffectScene.h"
#include "scene/Context.h"
#include "effects/BonusIcon.h"
#include "effects/BurstEffect.h"
#include "effects/FadingSprite.h"
#include "effects/FeatherParticle.h"
#include "effects/FlareEffect.h"
#include "effects/MeshSkin.h"
#include "effects/SparkBurstEffect.h"
#include "effects/SparkStreak.h"
#include "effects/WorldMarkerIcon.h"
#include "core/MathConstants.h"

namespace {

class SpriteEffects : public EffectScene {
protected:
    void SetUp() override { startScene(false); }

    void steps(int32_t n)
    {
        for (int32_t i = 0; i < n; ++i) {
            step();
        }
    }

    // Mesh knots lie around the mesh's own origin, so this is the ring radius wherever the burst
    // itself stands.
    static float radiusOf(const Vertex& v) { return std::hypot(v.x, v.y); }
};

} // namespace

TEST_F(SpriteEffects, BurstRingsGrowShrinkAndFade)
{
    struct Case {
        double start;
        bool reverse;
        bool eased;
        int32_t stepsTaken;
        float outer;  // row 0, in radii
        // In the forward, uneased cases this edge rests at 0 until t passes start, then follows (t
        // - start) / (1 - start): start 0.5 at t = 0.75 gives 0.5. With start 0 both edges
        // coincide.
        float inner;  // last row
        // Follows 255 x (1 - t^2), cut to an integer: t = 0.5 gives 191, 0.75 gives 111 and 0.25
        // gives 239. The eased case also has 191 at t = 0.5, so easing changes the radii but not
        // the fade.
        uint32_t alpha;
    };
    // At p = 0.5: t = 0.5 (reversed also 0.5); at p = 0.75 reversed: t = 0.25.
    const Case cases[] = {
        {1.0, false, false, 32, 0.5f, 0, 191},         // start 1: a filled disc growing
        {0.5, false, false, 48, 0.75f, 0.5f, 111},     // the inner edge moves after half the life
        {0.0, false, true, 32, 0.75f, 0.75f, 191},     // eased: 1 - (1 - t)^2 for both edges
        {0.0, true, false, 48, 0.25f, 0.25f, 239},     // reversed: contracting and fading in
        {0.5, true, false, 16, 0.5f, 0.75f, 111},      // reversed: the edges change sides
    };
    const Quad* reference = static_cast<Quad*>(findFrame(u"ringC:0"));
    for (const Case& c : cases) {
        auto* burst = add(new BurstEffect(reference, 6, 10, 20, 0, 0xFF00FF00, 100, c.start, 1));
        burst->reverse = c.reverse;
        burst->eased = c.eased;
        steps(c.stepsTaken);
        const auto* mesh = static_cast<MeshSkin*>(burst->pSkin);
        EXPECT_NEAR(radiusOf(mesh->knots.front()), 100 * c.outer, 1e-3f) << c.start << c.reverse << c.eased;
        EXPECT_NEAR(radiusOf(mesh->knots.back()), 100 * c.inner, 1e-3f) << c.start << c.reverse << c.eased;
        // The RGB part stays as passed in; the fade replaces just the top byte.
        EXPECT_EQ(burst->color, c.alpha << 24 | 0x00FF00u) << c.start << c.reverse << c.eased;
        EXPECT_EQ(burst->position, V3(10, 20, 0));
        // No case takes more than 48 of the 64 ticks of life, so the burst is still in the scene
        // and would run on beside the next one. Its pointer and the mesh are not to be used after
        // this.
        scene->deleteChildren();
    }
}

TEST_F(SpriteEffects, BurstRingsRepeatTheirFrameAndUseFinerMeshesAtHigherDetail)
{
    const Quad* reference = static_cast<Quad*>(findFrame(u"ringC:0"));
    auto* coarse = add(new BurstEffect(reference, 6, 0, 0, 0, 0xFFFFFFFF, 50, 0, 1));
    const auto* mesh = static_cast<MeshSkin*>(coarse->pSkin);
    EXPECT_EQ(mesh->knotsX, 32);
    EXPECT_EQ(mesh->knotsY, 2);
    // Knot 31 ends the first row of 32, so its u equals the repeat count.
    EXPECT_FLOAT_EQ(mesh->knots[31].u, 6);
    // The detail is raised after the first burst was built, so the two constructors see different
    // levels.
    setDetail(1);
    auto* fine = add(new BurstEffect(reference, 3, 0, 0, 0, 0xFFFFFFFF, 50, 0, 1));
    EXPECT_EQ(static_cast<MeshSkin*>(fine->pSkin)->knotsX, 64);
    EXPECT_EQ(static_cast<MeshSkin*>(fine->pSkin)->knotsY, 6);
    // Both go when their life is over.
    EXPECT_EQ(runUntil([&] { return sceneEmpty(); }), 64);
}

TEST_F(SpriteEffects, FlaresPickTheirSkinBySizeAndFlickerAway)
{
    // Size 2 is still small. Anything above takes the big frame and has its size halved to match,
    // so 2.01 becomes 1.005.
    FlareEffect small(0, 0, 0, 0xFFFFFFFF, 2.0f, 1);
    EXPECT_EQ(small.pSkin, findFrame(u"flareSmall:0"));
    EXPECT_FLOAT_EQ(small.size, 2.0f);
    FlareEffect big(0, 0, 0, 0xFFFFFFFF, 2.01f, 1);
    EXPECT_EQ(big.pSkin, findFrame(u"flareBig:0"));
    EXPECT_FLOAT_EQ(big.size, 1.005f);

    // The last argument acts as a rate: 2 gives a life of half a second, or 32 ticks. Sixteen
    // ticks are therefore half way, and the flare leaves on the 33rd.
    auto* flare = add(new FlareEffect(0, 0, 0, 0xFFFFFFFF, 8, 2));
    steps(16);
    // Half way: between 0.75 and 1.25 of half the (halved) size.
    EXPECT_GE(flare->scale.x, 4 * 0.5f * 0.75f);
    EXPECT_LE(flare->scale.x, 4 * 0.5f * 1.25f);
    EXPECT_EQ(runUntil([&] { return sceneEmpty(); }), 17);
}

TEST_F(SpriteEffects, SparkBurstsDrawStreaksUnderAShrinkingFlash)
{
    // A colour of 0 selects the defaults: an orange flash with white streaks from spark:1. Any
    // real colour, as in the second burst, tints both and switches the streaks to spark:0.
    auto* plain = add(new SparkBurstEffect(12, 0, 0, 0, 50, 100, 0, kTwoPi, 0, 3, 1));
    EXPECT_EQ(plain->color, 0xFFFF4000u);
    EXPECT_EQ(plain->pSkin, findFrame(u"flareBig:0"));
    ASSERT_EQ(childrenOf<SparkStreak>(plain).size(), 12u);
    for (SparkStreak* s : childrenOf<SparkStreak>(plain)) {
        EXPECT_EQ(s->pSkin, findFrame(u"spark:1"));
        EXPECT_EQ(s->color, 0xFFFFFFFFu);
        EXPECT_GE(s->distance, 50);
    }
    auto* coloured = add(new SparkBurstEffect(3, 0, 0, 0, 50, 50, 0, 1, 0xFF0000FF, 3, 1));
    EXPECT_EQ(coloured->color, 0xFF0000FFu);
    EXPECT_EQ(childrenOf<SparkStreak>(coloured)[0]->pSkin, findFrame(u"spark:0"));
    EXPECT_EQ(childrenOf<SparkStreak>(coloured)[0]->color, 0xFF0000FFu);

    // The sparks are drawn before the flash.
    const auto before = vyr->renderablesTotal;
    plain->render();
    // Twelve streaks plus the flash itself.
    EXPECT_EQ(vyr->renderablesTotal - before, 13);

    steps(8);
    // The flash shrinks linearly over the first quarter of the one-second life, 16 ticks: half of
    // size 3 after 8, nothing after 16.
    EXPECT_FLOAT_EQ(plain->scale.x, 3 * 0.5f);
    steps(8);
    EXPECT_FLOAT_EQ(plain->scale.x, 0);
    // A quarter of the way the head is at 7/16 of the distance and the tail has not moved.
    SparkStreak* streak = childrenOf<SparkStreak>(plain)[0];
    // The head eases out: 1 - (1 - 1/4)^2 = 7/16. While the tail rests at the start, the streak is
    // as long as the head's way, and its scale is that length over the frame width of 4.
    EXPECT_NEAR((streak->position - streak->start).length(), streak->distance * 7 / 16, 1e-3f);
    EXPECT_NEAR(streak->scale.x, streak->distance * 7 / 16 / 4, 1e-3f);
    // The tail overtakes the head before the end of the life, and the bursts go with their last streaks.
    EXPECT_LT(runUntil([&] { return sceneEmpty(); }), 64 - 16);
}

TEST_F(SpriteEffects, FeathersOfEachKind)
{
    struct Made {
        float size;
        double lifetime;
        uint32_t colour;
    };
    auto make = [&](int32_t kind) {
        // Seeding again before each feather repeats the same random draws, so sizes and lifetimes
        // differ by kind alone and can be compared as exact ratios.
        randomSeed = 77;
        FeatherParticle feather(kind, 0, 0, 0, 0, 40);
        return Made{feather.size, feather.lifetime, feather.color};
    };
    const Made plain = make(3);
    EXPECT_GE(plain.lifetime, 1);
    EXPECT_LT(plain.lifetime, 3);
    EXPECT_EQ(plain.colour, 0xFFFFFFFFu);
    const Made large = make(0);
    EXPECT_FLOAT_EQ(large.size, plain.size * 2);
    EXPECT_DOUBLE_EQ(large.lifetime, plain.lifetime * 2);
    const Made yellow = make(6);
    EXPECT_FLOAT_EQ(yellow.size, plain.size * 0.5f);
    EXPECT_EQ(yellow.colour, 0xFFFFDB6Au);

    // Starts at (0, 100) and drifts 40 units along +x, which is why the sway below is measured
    // around x = 40.
    auto* feather = add(new FeatherParticle(0, 0, 100, 0, 0, 40));
    steps(64);
    // After one second the drift is over; the feather has sunk 64 units and sways at most 16 x age / life.
    EXPECT_NEAR(feather->position.y, 100 - 64, 1e-3f);
    EXPECT_LE(std::fabs(feather->position.x - 40), 16 / feather->lifetime + 1e-3);
    EXPECT_FLOAT_EQ(feather->scale.x, feather->size);
    // Copied now because the feather is gone when runUntil returns.
    const double lifetime = feather->lifetime;
    const int32_t left = runUntil([&] { return sceneEmpty(); });
    // The lifetime need not be a whole number of ticks, hence the slack of two.
    EXPECT_NEAR((64 + left) * kStep, lifetime, 2 * kStep);
}

TEST_F(SpriteEffects, FadingSpritesWaitFadeInHoldFadeOutAndGo)
{
    auto* sprite = add(new FadingSprite());
    sprite->pSkin = findFrame(u"glint:0");
    sprite->delay = 0.25;
    sprite->fadeIn = 0.5;
    sprite->duration = 2;
    sprite->fadeOut = 0.5;
    const auto drawn = vyr->renderablesTotal;
    // Nothing is drawn until the delay has run out in the sixteenth tick.
    steps(15);
    EXPECT_EQ(vyr->renderablesTotal, drawn);
    // Tick 32 is 16 ticks past the delay, half of the 32-tick fade-in, so alpha is 127.
    steps(17);
    EXPECT_EQ(sprite->color >> 24, 127u);
    steps(64);
    EXPECT_EQ(sprite->color >> 24, 255u);
    // The duration counts from the end of the delay and includes both fades: 16 + 128 = 144 ticks
    // in all. Tick 128 is thus half way through the fade-out, with 16 left.
    steps(32);
    EXPECT_EQ(sprite->color >> 24, 127u);
    EXPECT_GT(vyr->renderablesTotal, drawn);
    EXPECT_EQ(runUntil([&] { return sceneEmpty(); }), 16);

    // Without remove-at-end it stays, transparent.
    auto* kept = add(new FadingSprite());
    kept->removeAtEnd = false;
    // The fade-out fills the whole duration, and 64 ticks are twice that.
    kept->duration = 0.5;
    kept->fadeOut = 0.5;
    steps(64);
    EXPECT_FALSE(sceneEmpty());
    EXPECT_EQ(kept->color >> 24, 0u);
}

TEST_F(SpriteEffects, BonusIconsSlideInAndSqueezeOnlyTheirLabels)
{
    for (int32_t side : {-1, 1}) {
        // Ticked only: its texts need the game's fonts.
        BonusIcon icon(0xFFFFFFFF, side, false, u"Max power!", u"5");
        icon.basePosition = V3(100, 50, 0);
        EXPECT_EQ(icon.scale, V3(static_cast<float>(-side), 1, 1));
        icon.tick(0, kStep);
        // From outside the column, by the icon's width (4), easing out over half a second.
        const float e = 1 - (1 - 1.0f / 32) * (1 - 1.0f / 32);
        // One tick gives e of about 0.06, so the icon still stands about 3.75 units out, on the
        // side given by the sign.
        EXPECT_NEAR(icon.position.x, 100 + 4 * (1 - e) * static_cast<float>(side), 1e-4f);
        for (int i = 0; i < 32; ++i) {
            icon.tick(0, kStep);
        }
        // After 33 ticks the half second is over; the position must equal the base exactly, with
        // no remainder of the easing.
        EXPECT_EQ(icon.position, V3(100, 50, 0));
    }
    struct Case {
        float label;
        float value;
        bool narrow;
        float scale;
    };
    // Beside a value 20 wide the results fit a label room of 86 when narrow and 182 otherwise: 172
    // shrinks to 0.5 in the first and fits in the second. A value wider than the whole row gives
    // 0, not a negative scale.
    for (const Case& c : {Case{50, 20, true, 1}, Case{86, 20, true, 1}, Case{172, 20, true, 0.5f},
                          Case{172, 20, false, 1}, Case{364, 20, false, 0.5f}, Case{10, 300, false, 0}}) {
        EXPECT_FLOAT_EQ(BonusIcon::labelScale(c.label, c.value, c.narrow), c.scale) << c.label << " " << c.value;
    }
}

TEST_F(SpriteEffects, WorldMarkersKnowWhenThePointerIsOverThem)
{
    Context screen;
    vyr->currentContext = &screen;
    WorldMarkerIcon marker(u"spawn");
    marker.icon.setSkin(findFrame(u"glint:0"));
    marker.icon.setPosition(V3(50, 20, 0));
    // The frame is 4 x 4, so the icon reaches 2 units from its centre: offsets of 1.5 hit, 2.5
    // misses.
    screen.mousePosition = V3(51.5f, 21.5f, 0);
    marker.tick(0, kStep);
    EXPECT_TRUE(marker.mouseOver);
    screen.mousePosition = V3(52.5f, 20, 0);
    marker.tick(0, kStep);
    EXPECT_FALSE(marker.mouseOver);
    screen.mousePosition = V3(50, 20, 0);
    // Without a context there is no pointer to test, so the flag must drop although the last
    // position was right on the icon. It also keeps the global from pointing at the local screen
    // after the test.
    vyr->currentContext = nullptr;
    marker.tick(0, kStep);
    EXPECT_FALSE(marker.mouseOver);
}
