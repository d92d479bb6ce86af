#include <gtest/gtest.h>

#include <cmath>

#include "LongEffectScene.h"
#include "effects/ArcBeamVisual.h"
#include "effects/BeamEffect.h"
#include "effects/BeamSkin.h"
#include "effects/CrazyBeamVisual.h"
#include "effects/EggBreakEffect.h"
#include "effects/ElectricityArcSkin.h"
#include "effects/ElectroBeam.h"
#include "effects/EnergyPullEffect.h"
#include "effects/ExhaustTrail.h"
#include "effects/LaserBeamVisual.h"
#include "effects/LightningBeamVisual.h"
#include "effects/PlasmaBeamVisual.h"
#include "effects/StormForegroundLayer.h"
#include "effects/ThunderWarningBeam.h"
#include "effects/TrailSkin.h"
#include "effects/UziStreakVisual.h"
#include "effects/WarningStrip.h"
#include "effects/WaterCausticsLayer.h"
#include "language/GameTexts.h"
#include "media/Camera.h"
#include "media/Language.h"
#include "media/Texture.h"
#include "widgets/TextLabel.h"

namespace {

// The longer-lived effects on the null device, ticked by fixed steps of 1/64 s.
class LongEffects : public LongEffectScene {
protected:
    void SetUp() override { startLongScene(false); }

    int32_t stepsUntilGone() { return runUntil([this] { return sceneEmpty(); }); }
};

TEST_F(LongEffects, ABeamWaitsForItsDelayAndGoesWithItsFollowedTarget)
{
    auto* beam = add(new BeamEffect(frame(u"laser:0"), 1));
    beam->beamSkin()->setLength(100);
    beam->life = 0.5;
    beam->delay = 0.25;
    EXPECT_EQ(stepsUntilGone(), 47);

    auto* target = new VyrBase();
    scene->addChild(target);
    beam = add(new BeamEffect(frame(u"laser:0"), 1));
    beam->life = 10;
    beam->followTarget = true;
    beam->target.set(target);
    step();
    EXPECT_EQ(childrenOf<BeamEffect>(scene.get()).size(), 1u);
    target->bPendingDelete = true;
    step();
    step();
    EXPECT_TRUE(sceneEmpty());
}

TEST_F(LongEffects, ABeamSkinRepeatsItsTextureAlongItsLengthAndScrolls)
{
    BeamSkin skin(frame(u"laser:0"), 2);
    skin.setLength(16);
    const Vertex* v = skin.vertexBuffer.pVertices.get();
    // The texture repeats at its own pixel width along the beam.
    const auto textureWidth = static_cast<float>(skin.pTexture->width);
    EXPECT_FLOAT_EQ(v[1].u - v[0].u, 16 / textureWidth);
    EXPECT_EQ(skin.height, 4);
    skin.tick(0, 0.25);
    EXPECT_FLOAT_EQ(v[0].u, -8 / textureWidth + 0.5f);
    skin.setLength(16);
    EXPECT_FLOAT_EQ(v[0].u, -8 / textureWidth);
}

TEST_F(LongEffects, AnEnergyPullFadesOnlyAfterItsStopTime)
{
    auto* endless = add(new EnergyPullEffect(0, 0, 0, 1, 0xFFFF0000, 0xFF00FF00, 4, 2, -1));
    runUntil([] { return false; }, 320);
    EXPECT_FALSE(sceneEmpty());
    EXPECT_FLOAT_EQ(endless->scale.x, 0.75f);
    EXPECT_LE(endless->countChildren(), EnergyPullEffect::kMaxStreaks);
    EXPECT_GT(endless->countChildren(), 10);
    endless->bPendingDelete = true;
    step();

    auto* pull = add(new EnergyPullEffect(0, 0, 0, 1, 0xFFFF0000, 0xFF00FF00, 4, 2, 1));
    // Stopped at 1 s with a fade rate of 2 per second: half faded a quarter second later (the scale is set
    // from the strength before the tick that ages it, hence the tolerance of one step).
    runUntil([pull] { return pull->timeInState > 1.25; });
    EXPECT_NEAR(pull->scale.x, 0.75f * 0.5f, 0.75f * 2 / 64);
    // Faded out at 1.5 s; its last streaks, started before the stop, land within half a second of it.
    EXPECT_LE(stepsUntilGone(), 16 + 3);
}

TEST_F(LongEffects, AWarningStripFitsQuarterRepeatsAndFadesOverThreeSeconds)
{
    EXPECT_FLOAT_EQ(WarningStrip::stripeRepeats(100), 2.25f);
    Language english(gameTexts());
    english.setLanguage(0);
    // The engine's language is put back however the test ends.
    struct Restore {
        Language* before;
        ~Restore() { vyr->pLanguage = before; }
    } restore{vyr->pLanguage};
    vyr->pLanguage = &english;
    struct Case {
        bool safe;
        std::u16string caption;
        uint32_t colour;
    };
    for (const Case& c : {Case{true, u"SAFE ZONE", 0xFF00FF00}, Case{false, u"DANGER ZONE!", 0xFFFF4000}}) {
        SCOPED_TRACE(c.safe);
        auto* strip = add(WarningStrip::zoneBanner(0, 0, 0, 100, c.safe));
        // The caption in the middle: the same colour, centred both ways, without shadow, fading with the ring.
        TextLabel* label = strip->caption.get();
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text, c.caption);
        EXPECT_EQ(label->alignment, 5 | 0x10);
        EXPECT_FALSE(label->shadowed);
        EXPECT_EQ(label->lifetime, 3.0);
        EXPECT_EQ(label->fadeIn, 0.5);
        EXPECT_EQ(label->fadeOut, 0.5);
        runUntil([strip] { return strip->elapsed >= 1; });
        EXPECT_EQ(strip->color, c.colour);
        EXPECT_EQ(label->color, c.colour);
        EXPECT_GT(strip->rotation.z, 0.12f);
        EXPECT_NEAR(stepsUntilGone(), 2 * 64, 2);
    }
}

TEST_F(LongEffects, BackgroundLayersCoverTheScreenAndTheCausticsDarkenWithDepth)
{
    graphics->virtualWidth = 1024;
    graphics->virtualHeight = 768;
    auto* storm = add(new StormForegroundLayer());
    auto* caustics = add(new WaterCausticsLayer());
    EXPECT_EQ(storm->width, 1124);
    EXPECT_EQ(storm->height, 1124);
    EXPECT_EQ(caustics->width, 1124);
    EXPECT_EQ(caustics->height, 868);
    const struct {
        float cameraY;
        uint32_t colour;
    } cases[] = {{240, 0x80FFFFFF}, {1000, 0x80FFFFFF}, {-1200, 0x80000000}, {-5000, 0x80000000}, {-480, 0x807F7F7F}};
    for (const auto& c : cases) {
        camera->position.y = c.cameraY;
        step();
        EXPECT_EQ(caustics->color, c.colour) << c.cameraY;
    }
    EXPECT_EQ(storm->color, 0x10FFFFFFu);
}

TEST_F(LongEffects, LightningWarningsAndBoltsLastOneSecond)
{
    BezierPath path;
    path.addPoint(V3(10, 20, 0), V3(50, 0, 0));
    path.addPoint(V3(200, 20, 0), V3(50, 0, 0));
    auto* warning = add(new ThunderWarningBeam(path));
    auto* bolt = add(new ElectroBeam(path));
    EXPECT_EQ(warning->position, V3(10, 20, 0));
    EXPECT_EQ(bolt->position, V3(10, 20, 0));
    runUntil([bolt] { return bolt->timeInState >= 0.5; });
    EXPECT_EQ(bolt->color >> 24, static_cast<uint32_t>(255 - 255 * 0.25));
    EXPECT_NEAR(stepsUntilGone(), 34, 1);
}

TEST_F(LongEffects, OutletBeamsSizeThemselvesFromTheirLength)
{
    EXPECT_FLOAT_EQ(ArcBeamVisual::widthScaleFor(256), 1);
    EXPECT_FLOAT_EQ(ArcBeamVisual::widthScaleFor(512), 1.25f);
    const auto screenHeight = static_cast<float>(graphics->virtualHeight);
    EXPECT_FLOAT_EQ(CrazyBeamVisual::handleLength(screenHeight * 2), screenHeight / 4);
    EXPECT_FLOAT_EQ(CrazyBeamVisual::handleLength(0), 0);

    CrazyBeamVisual crazy;
    crazy.setLength(300, 0, false);
    const Vertex& last = crazy.trail()->vertexA(crazy.trail()->numKnots - 1);
    const Vertex& lastB = crazy.trail()->vertexB(crazy.trail()->numKnots - 1);
    EXPECT_NEAR((last.x + lastB.x) / 2, 300, 0.5f);
    EXPECT_NEAR((last.y + lastB.y) / 2, 0, 0.5f);

    PlasmaBeamVisual plasma;
    plasma.setLength(512, 1, true);
    EXPECT_EQ(plasma.arc()->pTexture, findSheet(u"plasmaNoise"));
    EXPECT_FLOAT_EQ(plasma.arc()->widthScale, 1.25f);
    // The origin on the beam's left end, the beam straight whatever the bow.
    EXPECT_EQ(plasma.arc()->origin, V3(-256, 0, 0));
    EXPECT_EQ(plasma.arc()->knots[8].baseY, 0);
    plasma.setLength(256, 0, false);
    EXPECT_EQ(plasma.arc()->pTexture, findSheet(u"plasmaSmooth"));

    LightningBeamVisual lightning;
    lightning.setLength(256, 1, false);
    EXPECT_FLOAT_EQ(lightning.arc()->widthScale, 1);
    EXPECT_LT(lightning.arc()->knots[3].baseY, -30);
}

TEST_F(LongEffects, ShortLivedOutletVisualsRemoveThemselves)
{
    // A laser fades out over 0.2 s; an uzi streak shrinks away in 0.25 s.
    add(new LaserBeamVisual(0, 0, 0, 100, 0, 0));
    EXPECT_NEAR(stepsUntilGone(), 14, 1);
    auto* uzi = add(new UziStreakVisual(100, 0, 0, 0, 0, 0));
    EXPECT_FLOAT_EQ(uzi->scale.x, 25);
    EXPECT_NEAR(uzi->rotation.z, 3.14159265f, 1e-5f);
    EXPECT_NEAR(stepsUntilGone(), 17, 1);

    // An egg break steps through its frames and goes after the last one.
    auto* egg = add(new EggBreakEffect(0, 0, 0));
    egg->rate = 1.5f;
    Texture* sheet = findSheet(u"eggBreak");
    Skin* shown = nullptr;
    // The egg is deleted in the tick it goes, so the scene is watched, not the egg.
    const int32_t steps = runUntil([&] {
        if (sceneEmpty()) {
            return true;
        }
        shown = egg->pSkin;
        return false;
    });
    ASSERT_GE(sheet->skins.size(), 2u);
    EXPECT_EQ(shown, sheet->skins[sheet->skins.size() - 2]);
    EXPECT_EQ(steps, 43);
}

TEST_F(LongEffects, AnExhaustTrailRecyclesItsParticlesAcrossTheNozzle)
{
    ExhaustTrail trail(12);
    trail.x = 50;
    trail.width = 8;
    trail.direction = 3.14159265f / 2;
    for (int i = 0; i < 64; ++i) {
        trail.tick(0, 1.0 / 64);
    }
    for (int32_t i = 0; i < trail.count; ++i) {
        const ExhaustTrail::Particle& p = trail.particles[static_cast<size_t>(i)];
        EXPECT_FALSE(p.sprite.bHidden);
        EXPECT_LE(std::fabs(p.sprite.position.x - 50), 4.001f);
        // Each particle lives at most a quarter second at 100 units per second.
        EXPECT_LE(p.sprite.position.y, 25.01f);
        EXPECT_NEAR(p.velocity.y, 100, 1e-3f);
    }
}

} // namespace
