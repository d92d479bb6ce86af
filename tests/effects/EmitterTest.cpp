/*
 * Runs the debris, smoke, flame, glint and bubble effects on the null device and compares their
 * state with worked values. A test adds an effect to the fixture's scene, reads the child pieces
 * or layer sprites it made, calls step() a counted number of times and reads them again. An effect
 * takes itself out when it is over, so an empty scene marks its end, and pointers to its pieces
 * are used only before that. Time is counted in steps of 1/64 s, so 64 steps are one second. Where
 * a value is drawn at random, the tests pass equal limits or check a range, so that the result
 * does not hang on the draw.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>

#include "EffectScene.h"
#include "core/ErrorManager.h"
#include "core/MathConstants.h"
#include "core/TextUtils.h"
#include "effects/AirBubble.h"
#include "effects/AirBubbleEmitter.h"
#include "effects/BurningFragment.h"
#include "effects/CrystalDebrisEmitter.h"
#include "effects/CrystalPiece.h"
#include "effects/DebrisEmitter.h"
#include "effects/DebrisPiece.h"
#include "effects/ExplosionBurst.h"
#include "effects/ExplosionEmitter.h"
#include "effects/ExplosionFragment.h"
#include "effects/ExplosionPart.h"
#include "effects/ExplosionPartEmitter.h"
#include "effects/FlameBurst.h"
#include "effects/GlintEmitter.h"
#include "effects/GlintSparkle.h"
#include "effects/ParticleBurst.h"
#include "effects/SmokeBurst.h"
#include "effects/SparkBurstEffect.h"
#include "effects/TumblingPiece.h"
#include "effects/VentParticle.h"
#include "effects/VentParticleEmitter.h"
#include "support/FullProductXform.h"
#include "widgets/FlyingSpriteLayer.h"

namespace {
constexpr uint32_t kWhite = 0xFFFFFFFF;

// No pixels are read here, so no window is needed. step() still renders, because drawing decides
// what is visible, and the debris test depends on that.
class Emitters : public EffectScene {
protected:
    void SetUp() override { startScene(false); }
};

} // namespace

// A count of zero or below must give an emitter that removes itself at once instead of staying in
// the scene for good.
TEST_F(Emitters, AnEmitterWithoutPiecesGoesAtItsFirstTick)
{
    Skin* frame = findFrame(u"explosion:0");
    // Functions rather than ready objects, so that each emitter is built only after the one before
    // it has gone. The -3 covers a negative count, which must act like zero.
    const std::vector<std::function<VyrBase*()>> makers = {
        [] { return new DebrisEmitter(9, 0, 0, 0, 0, 0, 1, 10, 20, 1, 2, true, 1, 0); },
        [] { return new CrystalDebrisEmitter(-3, 0, 0, 0, 0, 1, 10, 20, 1, 2, kWhite, 1, 0); },
        [] { return new ExplosionEmitter(nullptr, 0, 0, 0, 0, 0, 1, 10, 20, 1, 2, 1, 1, 1, 1, 1, 1, 1, 0); },
        [] { return ExplosionEmitter::createSmokeAndExplosion(0, 0, 0, 0, 1, 2, 0, 1, 1, 2, 1, 1, 1, nullptr, nullptr,
                                                              nullptr, 1, 1); },
        [frame] { return new ExplosionPartEmitter(frame, 0, 0, 0, 0, 0, 1, 10, 20, 1, 2, 1); },
        [] { return new ExplosionBurst(0, 0, 0, 0, 1, 2, 0, 1, 1, 2, kWhite, 1, 1); },
        [] { return new SmokeBurst(0, 0, 0, 0, 1, 2, 0, 1, 1, 2, kWhite, 1, 1); },
        [] { return new GlintEmitter(0, 0, 0, 0, 1, 2, 0, 1, kWhite, 1); },
        [] { return new VentParticleEmitter(0, 0, 0, 0, 1, 2, 0, 1, kWhite, 1); },
        [] { return new AirBubbleEmitter(0, 0, 0, 0, 1, 2, 0, 1, 1, 2, kWhite, 1, 2); },
    };
    for (size_t i = 0; i < makers.size(); ++i) {
        VyrBase* emitter = add(makers[i]());
        // Read before step(), which takes the emitter out of the scene; the pointer is not used
        // after that.
        EXPECT_EQ(emitter->objectUID, -1) << i;
        step();
        EXPECT_TRUE(sceneEmpty()) << i;
    }
}

// A fan narrower than a full turn is rounded off: sprites near its edges travel less than those in
// the middle. A full circle has no edges, so there the distance stays whole.
TEST_F(Emitters, ABurstOverAFullCircleKeepsTheDistanceAndAPartialFanShortensItsEdges)
{
    struct Case {
        float dir;
        float spread;
    };
    // A spread of 7 is more than a full turn (about 6.28) and must count as a circle. The partial
    // fans cover 0 to pi and -0.25 to 0.25, both inside the range of atan2, so the angle needs no
    // unwrapping below.
    for (const Case& c : {Case{1, kTwoPi}, Case{1, 7}, Case{kPi / 2, kPi}, Case{0, 0.5f}}) {
        // Equal distance limits of 80 leave the direction as the only cause of a shorter path.
        auto* burst = add(new ParticleBurst(100, 5, 6, 0, 80, 80, c.dir, c.spread, 1, 1, kWhite, findSheet(u"smoke"),
                                            1, 1));
        bool shortened = false;
        for (const FlyingSpriteLayer::Sprite& sprite : burst->sprites()) {
            const V3 travel = sprite.end - sprite.start;
            ASSERT_EQ(sprite.start, V3(5, 6, 0));
            if (c.spread >= kTwoPi) {
                EXPECT_NEAR(travel.length(), 80, 1e-3f);
                continue;
            }
            // The fan position v in -1..1 from the direction of travel; the distance follows cos(v pi / 2).
            const float v = (std::atan2(travel.y, travel.x) - c.dir) / (c.spread / 2);
            // The margin above 1 is for rounding in atan2 at the very edge of the fan.
            ASSERT_LE(std::fabs(v), 1.0001f);
            EXPECT_NEAR(travel.length(), 80 * std::cos(v * kPi / 2), 1e-2f);
            // Below 60 means cos(v pi / 2) < 0.75, so |v| above about 0.46; among 100 sprites some
            // must lie there. Full circles never reach this line and leave the flag false.
            shortened = shortened || travel.length() < 60;
        }
        EXPECT_EQ(shortened, c.spread < kTwoPi) << c.spread;
        // Clears the burst so that the next case starts from an empty scene; `burst` is invalid
        // from here on.
        scene->deleteChildren();
    }
}

// An angle in the lower half turn is pushed by pi / 8 away from straight down, to the side it
// already lies on, unless the spread is a full circle.
TEST_F(Emitters, FlameTonguesNeverLeaveStraightDownUnderAPartialWindow)
{
    struct Case {
        float drawn;
        float spread;
        float expected;
    };
    const float down = 3 * kPi / 2;
    const float eighth = kPi / 8;
    // Straight down is about 4.712: 4.7 lies before it and goes back to 4.307, 4.8 lies after it
    // and goes on to 5.193. Exactly pi is still outside the window while pi + 0.01 is inside. The
    // negative angle stays as given, and so does 4.8 under a full circle.
    for (const Case& c : {Case{4.7f, 1, 4.7f - eighth}, Case{4.8f, 1, 4.8f + eighth}, Case{kPi + 0.01f, 1, kPi + 0.01f - eighth},
                          Case{kPi, 1, kPi}, Case{-2, 1, -2}, Case{4.8f, kTwoPi, 4.8f}}) {
        EXPECT_FLOAT_EQ(ExplosionPartEmitter::avoidStraightDown(c.drawn, c.spread), c.expected) << c.drawn;
    }
    // A spread of 6.2 is just short of a full turn, so the rule still applies to the 300 tongues.
    auto* emitter = add(new ExplosionPartEmitter(findFrame(u"explosion:0"), 300, 0, 0, 0, down, 6.2f, 10, 20, 1,
                                                 2, 1));
    for (ExplosionPart* part : childrenOf<ExplosionPart>(emitter)) {
        EXPECT_GE(std::fabs(part->rotation.z - down), eighth - 1e-4f);
    }
}

TEST_F(Emitters, FlameTonguesCurlDownwardsAndStretchOverTheirLife)
{
    // Thrown to the right: it turns clockwise (downwards); thrown straight up it keeps its heading.
    auto* right = add(new ExplosionPart(findFrame(u"explosion:0"), 0, 0, 0, 0, 100, 3, 1));
    // Differs from the first tongue only in its direction, so the curl can be told from a turn
    // common to both.
    auto* up = add(new ExplosionPart(findFrame(u"explosion:0"), 0, 0, 0, kPi / 2, 100, 3, 1));
    for (int i = 0; i < 32; ++i) {
        step();
    }
    EXPECT_LT(right->rotation.z, -0.4f);
    EXPECT_LT(right->position.y, 0);
    EXPECT_NEAR(up->rotation.z, kPi / 2, 1e-5f);
    // Half way: the longest stretch, length min(speed / 2, 50) over the skin's 4 units.
    EXPECT_NEAR(up->scale.x, 50.0f / 4, 1e-3f);
    EXPECT_FLOAT_EQ(up->scale.y, 3);
    // With the 32 steps above this makes 65: the tongues are still there at step 64, a full
    // second, and go at the next.
    EXPECT_EQ(runUntil([&] { return sceneEmpty(); }), 33);
}

// The first layer is extra smoke that needs detail above 0, and a colour of 0 switches off either
// smoke layer. The third layer, the fire, is filled in each case.
TEST_F(Emitters, SmokeAndFireLayersFollowColoursAndDetail)
{
    struct Case {
        int32_t detail;
        uint32_t colour1;
        uint32_t colour2;
        int32_t layer1;
        int32_t layer2;
    };
    for (const Case& c : {Case{0, 0xFF111111, 0xFF222222, 0, 5}, Case{1, 0xFF111111, 0xFF222222, 5, 5},
                          Case{1, 0, 0xFF222222, 0, 5}, Case{1, 0xFF111111, 0, 5, 0}}) {
        // Must come before the emitter is made: the sprites are counted without a step in between,
        // so the layers are already filled on creation.
        setDetail(c.detail);
        auto* emitter = add(ExplosionEmitter::createSmokeAndExplosion(5, 0, 0, 0, 10, 20, 0, kTwoPi, 1, 2, c.colour1,
                                                                      c.colour2, 0xFF333333, nullptr, nullptr,
                                                                      nullptr, 1, 2));
        EXPECT_EQ(emitter->layers[0]->sprites().size(), size_t(c.layer1));
        EXPECT_EQ(emitter->layers[1]->sprites().size(), size_t(c.layer2));
        EXPECT_EQ(emitter->layers[2]->sprites().size(), 5u);
        for (const FlyingSpriteLayer::Sprite& s : emitter->layers[0]->sprites()) {
            EXPECT_EQ(s.colour, c.colour1);
            EXPECT_EQ(s.texture, findSheet(u"smoke"));
            // The extra smoke layer runs faster than the others.
            EXPECT_GE(s.rate, 1.25);
        }
        for (const FlyingSpriteLayer::Sprite& s : emitter->layers[2]->sprites()) {
            EXPECT_EQ(s.texture, findSheet(u"explosion"));
        }
        scene->deleteChildren();
    }
    // Given groups take the sprites; the emitter's own layers stay empty, so it goes at its first tick.
    auto* group = add(new FlyingSpriteLayer());
    // The first colour is 0, so only the second and third layers throw sprites. Both are given the
    // same group, which makes 3 + 3 = 6.
    add(ExplosionEmitter::createSmokeAndExplosion(3, 0, 0, 0, 10, 20, 0, 1, 1, 2, 0, 0xFF222222, 0xFF333333, nullptr,
                                                  group, group, 1, 1));
    EXPECT_EQ(group->sprites().size(), 6u);
    // Left in the scene, the group would keep it from being empty. Once removed it belongs to the
    // test, which deletes it at the end.
    scene->removeChild(group);
    step();
    EXPECT_TRUE(sceneEmpty());
    delete group;
}

// A burning fragment throws its puffs into the layers of the explosion, so they outlive the
// fragment and the explosion stays until they are done.
TEST_F(Emitters, BurningFragmentsLeaveAPuffEveryEighthOfASecondUntilTheExplosionIsOver)
{
    auto* explosion = add(new ExplosionEmitter(findSheet(u"debrisNut"), 1, 0, 0, 0, kPi / 2, 0, 100, 100, 1, 1,
                                               0xFF111111, 0xFF111111, 0xFF220000, 0xFF440000, 0xFFFF0000,
                                               0xFF00FF00, 0.5, 0));
    ASSERT_EQ(childrenOf<BurningFragment>(explosion).size(), 1u);
    ASSERT_EQ(childrenOf<DebrisPiece>(explosion).size(), 1u);
    EXPECT_TRUE(childrenOf<DebrisPiece>(explosion)[0]->shrink);
    BurningFragment* fragment = childrenOf<BurningFragment>(explosion)[0];
    step();
    // The first puff comes at the very first step, not after an eighth of a second.
    EXPECT_EQ(explosion->layers[2]->sprites().size(), 1u);
    // The first puff has the start colours.
    EXPECT_EQ(explosion->layers[1]->sprites()[0].colour, 0xFF220000u);
    for (int i = 1; i < 64; ++i) {
        step();
    }
    // Puffs at steps 1, 9, ..., 57, thrown straight into the layers: the fragment holds nothing.
    EXPECT_EQ(explosion->layers[2]->sprites().size(), 8u);
    EXPECT_TRUE(explosion->layers[0]->empty());
    EXPECT_EQ(fragment->countChildren(), 0);
    EXPECT_GT(fragment->position.y, 0);
    // runUntil returns its limit of 2000 when the scene never empties, so a smaller result proves
    // that the explosion ended.
    EXPECT_LT(runUntil([&] { return sceneEmpty(); }), 2000);
}

TEST_F(Emitters, DebrisGoesWhenItLeavesTheViewOrHasShrunkAway)
{
    // Fast enough to leave the 800 x 480 view in one step: gone at the tick after the render that missed it.
    add(new DebrisEmitter(0, 1, 0, 0, 0, 0, 0, 64000, 64000, 1, 1, false, 1, 0));
    step();
    EXPECT_FALSE(sceneEmpty());
    step();
    EXPECT_TRUE(sceneEmpty());

    // Thrown up slowly and shrinking: gone when shrinkRate x age reaches 1.5.
    auto* emitter = add(new DebrisEmitter(5, 1, 0, 0, 0, kPi / 2, 0, 200, 200, 2, 2, true, 1, 0));
    DebrisPiece* piece = childrenOf<DebrisPiece>(emitter)[0];
    // Copied now, because the piece no longer exists when the run below has ended.
    const double shrinkRate = piece->shrinkRate;
    EXPECT_GE(shrinkRate, 1.0);
    EXPECT_LE(shrinkRate, 1.5);
    EXPECT_EQ(piece->sheet, findSheet(u"debrisEggshell"));
    const int32_t steps = runUntil([&] { return sceneEmpty(); });
    // The rate lies between 1 and 1.5, so the life is 1 to 1.5 seconds. Two steps of slack cover
    // the rounding to whole ticks.
    EXPECT_NEAR(steps * kStep, 1.5 / shrinkRate, 2 * kStep);
}

TEST_F(Emitters, DebrisKindsPickTheirSheets)
{
    // Kinds 7, 8 and 9 stand for several sheets and pick one per call, so many calls are made and
    // only membership is checked.
    for (int32_t i = 0; i < 40; ++i) {
        const Texture* metal = DebrisEmitter::sheetForKind(7);
        EXPECT_TRUE(metal == findSheet(u"debrisNut") || metal == findSheet(u"debrisScrew") ||
                    metal == findSheet(u"debrisPanel"));
        const Texture* glass = DebrisEmitter::sheetForKind(8);
        EXPECT_TRUE(glass == findSheet(u"debrisGlass") || glass == findSheet(u"debrisGlass2"));
        EXPECT_NE(DebrisEmitter::sheetForKind(9), findSheet(u"debrisStone"));
    }
    EXPECT_EQ(DebrisEmitter::sheetForKind(6), findSheet(u"debrisStone"));
    FatalErrorTrap trap;
    // 10 and -1 lie just outside the kinds in use and must end in an error, not in some default
    // sheet.
    EXPECT_THROW(DebrisEmitter::sheetForKind(10), FatalError);
    EXPECT_THROW(DebrisEmitter::sheetForKind(-1), FatalError);
}

TEST_F(Emitters, ThrownPiecesStartAdvancedAndFall)
{
    // Straight up at 100 units per effect second, at twice the speed of time, half an effect second ahead.
    auto* emitter = add(new CrystalDebrisEmitter(1, 0, 10, 0, kPi / 2, 0, 100, 100, 4, 4, 0xFF123456, 2, 0.5));
    CrystalPiece* crystal = childrenOf<CrystalPiece>(emitter)[0];
    // 10 + 100 x 0.5 = 60: the head start is a straight advance at the starting speed, with no
    // fall taken off.
    EXPECT_NEAR(crystal->position.y, 60, 1e-4f);
    EXPECT_EQ(crystal->color, 0xFF123456u);
    for (int i = 0; i < 16; ++i) {
        step();
    }
    // A quarter of a second is half an effect second: the speed fell by 128 and the shard is 3/4 its size.
    EXPECT_NEAR(crystal->velocity.y, 100 - 128, 1e-3f);
    EXPECT_NEAR(crystal->scale.x, 4 * 0.75f, 1e-4f);
    // 16 + 16 steps are half a second, which at double speed is one effect second since the shard
    // was added.
    EXPECT_EQ(runUntil([&] { return sceneEmpty(); }), 16);
}

// Half way through its time a piece has covered 1 - (1 - 0.5)^2 = 0.75 of its path.
TEST_F(Emitters, FlyingPiecesEaseOutAndShrink)
{
    struct Case {
        std::function<VyrBase*()> make;
        float scaleAtHalf;
    };
    const Case cases[] = {
        {[] { return new GlintEmitter(1, 0, 0, 0, 40, 40, 0, kTwoPi, kWhite, 1); }, 1.125f},
        {[] { return new VentParticleEmitter(1, 0, 0, 0, 40, 40, 0, kTwoPi, kWhite, 1); }, 0.75f},
    };
    for (const Case& c : cases) {
        VyrBase* emitter = add(c.make());
        // The vent particle is a kind of GlintSparkle, so start, end and scale of both pieces can
        // be read through this type; the dynamic_cast below tells them apart.
        auto* piece = static_cast<GlintSparkle*>(emitter->firstChild);
        for (int i = 0; i < 32; ++i) {
            step();
        }
        EXPECT_FLOAT_EQ(piece->scale.x, c.scaleAtHalf);
        // Three quarters of the way at half time (ease-out), the vent particle 10 units off on its spiral.
        const V3 offset = piece->position - (piece->start + (piece->end - piece->start) * 0.75f);
        EXPECT_NEAR(offset.length(), dynamic_cast<VentParticle*>(piece) != nullptr ? 10 : 0, 1e-3f);
        EXPECT_EQ(runUntil([&] { return sceneEmpty(); }), 33);
    }
}

// A bubble above the size limit is halved and moved on one frame, again and again until it fits or
// the frames run out.
TEST_F(Emitters, AirBubblesPickFramesBySizeRiseAndFade)
{
    add(new AirBubbleEmitter(1, 0, 0, 0, 0, 0, 0, 0, 3, 3, 0xFF8090A0, 2, 2));
    auto* bubble = static_cast<AirBubble*>(scene->firstChild->firstChild);
    // 3 > 1.1 -> 1.5 on frame 1 -> 0.75 on frame 2.
    EXPECT_EQ(bubble->pSkin, findFrame(u"airBubble:2"));
    EXPECT_FLOAT_EQ(bubble->size, 0.75f);
    // The alpha starts at 0, whatever the given colour holds, while red, green and blue are kept.
    EXPECT_EQ(bubble->color, 0x008090A0u);
    AirBubble big(0, 0, 0, 0, 0, 100, kWhite, 1);
    EXPECT_EQ(big.pSkin, findFrame(u"airBubble:3"));
    // 100 is halved three times, to 50, 25 and 12.5. It is still over the limit, but frame 3 is
    // the last.
    EXPECT_FLOAT_EQ(big.size, 12.5f);

    for (int i = 0; i < 64; ++i) {
        step();
    }
    // One second in, half of its life, the bubble is at its full alpha: 204 is 0.8 of 255.
    EXPECT_EQ(bubble->color >> 24, 204u);
    EXPECT_NEAR(bubble->position.y, 64, 1e-3f);
    EXPECT_LE(std::fabs(bubble->position.x), 8 * 0.5f + 1e-4f);
    for (int i = 0; i < 38; ++i) {
        step();
    }
    // At 1.59 of its 2 seconds the alpha has fallen most of the way from 204 to 0.
    EXPECT_EQ(bubble->color >> 24, static_cast<uint32_t>(204 * (2 - 102.0 / 64) / 0.8));
    // 102 + 27 = 129, one step past the two seconds.
    EXPECT_EQ(runUntil([&] { return sceneEmpty(); }), 27);
}

TEST_F(Emitters, AFlameCoolsFromYellowThroughRedToGrey)
{
    add(new FlameBurst(0, 0, 0, 100, 100, 0, 0, 2, 2, 1, 1));
    auto* flame = static_cast<ExplosionFragment*>(scene->firstChild->firstChild);
    EXPECT_FLOAT_EQ(flame->rotation.z, 0);
    for (int i = 0; i < 16; ++i) {
        step();
    }
    EXPECT_EQ(flame->color, 0xFFFF0000u);
    // The length factor falls from 6 to 1 over the life: at a quarter it is 4.75, times the size 2
    // gives 9.5. The width does not change.
    EXPECT_FLOAT_EQ(flame->scale.x, (6 - 5 * 0.25f) * 2);
    EXPECT_FLOAT_EQ(flame->scale.y, 2);
    for (int i = 16; i < 64; ++i) {
        step();
    }
    EXPECT_EQ(flame->color, 0xFF404040u);
    EXPECT_EQ(flame->pSkin, findFrame(u"explosion:3"));
    EXPECT_NEAR(flame->position.x, 100, 1e-3f);
    step();
    EXPECT_TRUE(sceneEmpty());
}

TEST_F(Emitters, AFragmentKeepsItsFrameOverAnEmptySlotOfItsSheet)
{
    Texture* sheet = findSheet(u"explosion");
    // The slot is put back at the end. The checks in between are EXPECT ones, which do not leave
    // the test early, so the restore is reached even when one fails.
    Skin* second = sheet->skins[1];
    sheet->skins[1] = nullptr;
    auto* fragment = add(new ExplosionFragment(0, 0, 0, 100, kPi, 1, sheet, 1));
    EXPECT_FLOAT_EQ(fragment->rotation.z, kPi);
    // Progress 1/3 to 2/3 would show frame 1 of 4; the empty slot leaves frame 0 in place.
    for (int i = 0; i < 32; ++i) {
        step();
    }
    EXPECT_EQ(fragment->pSkin, findFrame(u"explosion:0"));
    EXPECT_LT(fragment->position.x, -50);
    // 43 is the first step past two thirds of the life (42.67), where frame 2 takes over.
    for (int i = 32; i < 43; ++i) {
        step();
    }
    EXPECT_EQ(fragment->pSkin, findFrame(u"explosion:2"));
    sheet->skins[1] = second;
}

// Replays depend on this: the same seed must give the same sprites, so a draw from any other
// source would show up as a difference.
TEST_F(Emitters, EffectsDrawFromTheLocalGeneratorOnly)
{
    auto ends = [&] {
        // Set again on each call, so both bursts start from the same state.
        randomSeed = 1234;
        auto* burst = add(new ExplosionBurst(20, 0, 0, 0, 10, 90, 0, kTwoPi, 1, 3, kWhite, 1, 2));
        std::vector<float> values;
        for (const FlyingSpriteLayer::Sprite& s : burst->sprites()) {
            values.insert(values.end(), {s.end.x, s.end.y, s.scale, s.turn.angle, static_cast<float>(s.rate)});
        }
        return values;
    };
    const std::vector<float> first = ends();
    EXPECT_EQ(ends(), first);
    // A changed seed proves that the burst did draw from this generator; without it, two equal
    // results could also come from constants.
    EXPECT_NE(randomSeed, 1234u);
}

TEST_F(Emitters, EveryPieceOfABusySceneHasTheTransformOfTheFullProduct)
{
    // Explosions with burning fragments and debris, debris sprays, spark bursts, tumbling pieces: they move, turn,
    // stretch and shrink to nothing. Each one's transform, taken by the shortcut for objects in the plane,
    // must carry the very bits of the step-by-step product at every step, or runs would no longer repeat.
    int64_t compared = 0;
    auto expectFullProduct = [&](const Renderable& object, const char* kind) {
        const Matrix4 expected = fullProductXform(object);
        // Compares bytes rather than numbers, so even 0 and -0 count as different.
        EXPECT_EQ(std::memcmp(expected.m.data(), object.xform.m.data(), sizeof(expected.m)), 0)
            << kind << " at " << object.position.x << "," << object.position.y;
        ++compared;
    };
    // A std::function because the walk calls itself. A node waiting for deletion is not compared,
    // but its children are still visited.
    std::function<void(BasicLink&)> check = [&](BasicLink& node) {
        if (auto* object = dynamic_cast<Renderable*>(&node); object != nullptr && !node.bPendingDelete) {
            expectFullProduct(*object, wideToUtf8(object->getClass()->getName()).c_str());
        }
        if (auto* layer = dynamic_cast<FlyingSpriteLayer*>(&node)) {
            for (size_t i = 0; i < layer->sprites().size(); ++i) {
                // Sprites of a layer are records, not nodes, so the walk cannot meet them.
                // placeStamp gives an object set up for one sprite, compared before the next is
                // asked for.
                expectFullProduct(layer->placeStamp(i), "sprite of a layer");
            }
        }
        for (BasicLink* c = node.firstChild; c != nullptr; c = c->next) {
            check(*c);
        }
    };
    for (int i = 0; i < 96; ++i) {
        // A new batch every 12 steps makes 8 of them, with x from -100 to 110, so young and old
        // pieces are in the scene together.
        if (i % 12 == 0) {
            const float x = 30.0f * static_cast<float>(i / 12) - 100;
            add(new ExplosionEmitter(findSheet(u"debrisPanel"), 8, x, 20, 0, kHalfPi, 3, 300, 100, 1, 2, 0xFF202020,
                                     0xFF101010, 0xFF604020, 0xFF302010, 0xFFFFC040, 0xFFFF2000, 1.5, 0));
            add(new DebrisEmitter(9, 12, x, 20, 0, kHalfPi, 3, 400, 150, 1, 2, true, 1, 0));
            add(new SparkBurstEffect(10, x, 20, 0, 40, 120, 0, kTwoPi, 0, 3, 2));
            add(new TumblingPiece(findFrame(u"explosion:0"), x, 20, 0, 1, 200, 1.5f, 1, 0));
        }
        step();
        check(*scene);
    }
    // Guards against a pass in which the walk found next to nothing to compare.
    EXPECT_GT(compared, 2000);
}
