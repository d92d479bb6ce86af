/*
 * Puts a ContextBackground on the screen stack, picks a kind of background and a detail setting,
 * runs the clock and checks the layers, starfield, flashes and sparks that result. Some tests read
 * the object's fields, others the drawn picture. The effect layers hang under a group owned by the
 * fixture, so a test can see there whether one exists. The detail setting has to be stored before
 * the background is constructed.
 */
#include <algorithm>
#include <array>

#include "appdata/Global.h"
#include "core/ErrorManager.h"
#include "effects/SparkSprite.h"
#include "hud/ContextBackground.h"
#include "hud/HudScene.h"
#include "widgets/Starfield.h"

namespace {

class Background : public HudScene {
protected:
    // The setting is written first because the background reads it early: straight after this call
    // hyperspaceLayer exists at detail 1 and is null at 0. The overlay group is assigned before
    // the background is shown, so no layer is created without a parent.
    ContextBackground* showBackground(int32_t detail)
    {
        global->gameConfiguration.set(GameConfiguration::Option::Detail, detail);
        auto* background = new ContextBackground();
        background->overlayGroup = &overlays;
        return show(background);
    }

    // The backgrounds go first, since they point into overlays. The layers left there have to go
    // while the engine is still up, because overlays itself lives until the fixture is destroyed.
    void TearDown() override
    {
        clearStack();
        overlays.deleteChildren();
        HudScene::TearDown();
    }

    VyrBase overlays;
};

}  // namespace

// Planets 3, 5, 7 and 10 have the kinds 2, 3, 4 and 5 to themselves; all others share kind 1.
TEST_F(Background, PlanetsMapToTheirKinds)
{
    const std::array<int32_t, 12> kinds{1, 1, 1, 2, 1, 3, 1, 4, 1, 1, 5, 1};
    for (int32_t planet = 0; planet < 12; ++planet) {
        EXPECT_EQ(ContextBackground::kindOfPlanet(planet), kinds[static_cast<size_t>(planet)]) << planet;
    }
}

TEST_F(Background, EffectLayerFollowsTheKindAndTheDetailSetting)
{
    ContextBackground* background = showBackground(1);
    ASSERT_TRUE(background->hyperspaceLayer);
    background->local_setBackgroundLayer(ContextBackground::KIND_WATER);
    // The pointer is kept so that the second, identical call can be shown to leave the very same
    // object in place, not an equal new one.
    BasicLink* layer = overlays.firstChild;
    ASSERT_TRUE(layer);
    background->local_setBackgroundLayer(ContextBackground::KIND_WATER);
    EXPECT_EQ(overlays.firstChild, layer) << "the same kind keeps its layer";
    background->local_setBackgroundLayer(ContextBackground::KIND_CAVE);
    EXPECT_EQ(overlays.firstChild, nullptr) << "a new kind removes it";
    clearStack();

    // At detail 0 even a kind with an effect adds nothing to the group.
    background = showBackground(0);
    EXPECT_FALSE(background->hyperspaceLayer);
    background->local_setBackgroundLayer(ContextBackground::KIND_STORM);
    EXPECT_EQ(overlays.firstChild, nullptr);
}

TEST_F(Background, StarfieldPictureIsTheEarliestBackgroundSwitchedOn)
{
    ContextBackground* background = showBackground(1);
    // The background holds only a pointer to these switches, so changing the array between calls
    // is enough to change its choice.
    std::array<uint8_t, 31> switches{};
    background->sessionUnlockables = switches.data();
    background->local_setStarfieldStyle(0);
    EXPECT_EQ(background->starfield->style, 4);
    // With nothing switched on the style was 4; with 1 and 2 both on, the lower index wins.
    switches[1] = switches[2] = 1;
    background->local_setStarfieldStyle(0);
    EXPECT_EQ(background->starfield->style, 1);
    FatalErrorTrap trap;
    // Style 0 is the one that consults the switches; asking for 1 here is a fatal error.
    EXPECT_THROW(background->local_setStarfieldStyle(1), FatalError);
}

TEST_F(Background, SpaceShowsTheStarfieldAndTheCaveIsBlack)
{
    ContextBackground* background = showBackground(1);
    background->local_setBackgroundLayer(ContextBackground::KIND_SPACE);
    background->local_setStarfieldSpeed(25, false);
    // A tick has to pass before drawing, so that the new kind and speed take effect in the
    // picture.
    frame();
    const std::vector<uint32_t> stars = draw(*background);
    size_t lit = 0;
    for (uint32_t p : stars) {
        // Alpha is masked out, because the picture is cleared to opaque black and every pixel
        // would otherwise count as lit.
        lit += (p & 0x00FFFFFFu) != 0 ? 1 : 0;
    }
    EXPECT_GT(lit, stars.size() / 10) << "the starfield covers the view";
    background->local_setBackgroundLayer(ContextBackground::KIND_CAVE);
    frame();
    const std::vector<uint32_t> cave = draw(*background);
    size_t litInCave = 0;
    // The picture's size stands for "none found". On a failure the index gives the place: row
    // times width plus column.
    size_t firstLit = cave.size();
    for (size_t i = 0; i < cave.size(); ++i) {
        if ((cave[i] & 0x00FFFFFFu) != 0) {
            ++litInCave;
            firstLit = std::min(firstLit, i);
        }
    }
    EXPECT_EQ(litInCave, 0u) << "first at " << firstLit;
}

TEST_F(Background, HyperspaceFadesTheSecondLayerIn)
{
    ContextBackground* background = showBackground(1);
    background->local_setBackgroundLayer(ContextBackground::KIND_SPACE);
    background->local_setStarfieldSpeed(3000, true);
    // After 2 s the fade is under way, so the alpha in the top byte is above 0; the next 2.5 s
    // bring the total to 4.5 s, past its end.
    advance(2);
    EXPECT_GT(background->hyperspaceLayer->color >> 24, 0u);
    advance(2.5);
    EXPECT_EQ(background->hyperspaceLayer->color >> 24, 255u) << "a full fade takes 4 s";
    EXPECT_FLOAT_EQ(background->speed, 3000);
}

TEST_F(Background, StormStrikesFirstAfterTenSeconds)
{
    ContextBackground* background = showBackground(1);
    background->local_setBackgroundLayer(ContextBackground::KIND_STORM);
    // The clock moves in whole frames and may overshoot by up to one, so the two checks keep 0.1 s
    // away from the strike at 10 s.
    advance(9.9);
    EXPECT_EQ(background->flashLevel.value, 0.0f);
    advance(0.2);
    EXPECT_GT(background->flashLevel.value, 0.8f);
    // Once it has struck, the next flash is set between 5 and 30 s ahead of the flash clock.
    EXPECT_GE(background->nextFlash, background->flashClock + 5.0);
    EXPECT_LE(background->nextFlash, background->flashClock + 30.0);
}

// Sparks rise over the earth where the detail allows, green high up, red from half the descent, none in its last
// fifth.
TEST_F(Background, EarthSparksRiseWhileTheDescentAllows)
{
    struct Case {
        int32_t detail;
        float cameraY;
        bool sparks;
        UColor colour;
    };
    // The camera falls from 720 over a range of 1440, so the factor is the share of the descent.
    // At a quarter the colour is halfway to red: green drops from 0xFF to 0x7F and blue from 0x80
    // to 0x40. At 0.6 only red is left, and 0.85 lies in the last fifth.
    const Case cases[] = {{1, 720, true, 0x8080FF80},
                          {1, 720 - 0.25f * 1440, true, 0x80807F40},
                          {1, 720 - 0.6f * 1440, true, 0x80800000},
                          {1, 720 - 0.85f * 1440, false, 0},
                          {0, 720, false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "detail " << c.detail << ", camera at " << c.cameraY);
        ContextBackground* background = showBackground(c.detail);
        background->local_setBackgroundLayer(ContextBackground::KIND_EARTH);
        for (int i = 0; i < 20; ++i) {
            // The tick is called directly, with the camera height as an argument, so no running
            // game is needed; twenty steps cover 2 s.
            background->tickEarth(0.1 * (i + 1), 0.1, c.cameraY);
        }
        // An empty group gives a null pointer, which passes through both casts and stands for "no
        // sparks".
        const auto* spark = dynamic_cast<SparkSprite*>(static_cast<VyrBase*>(background->sparkGroup.firstChild));
        ASSERT_EQ(spark != nullptr, c.sparks);
        if (spark) {
            EXPECT_EQ(spark->color, c.colour);
            EXPECT_NEAR(spark->velocity.x, 0.0f, 0.01f);
            EXPECT_GE(spark->velocity.y, 100.0f) << "rising";
        }
        clearStack();
    }
}
