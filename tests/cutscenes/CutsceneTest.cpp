/*
 * Plays single cutscenes in a test screen stack and compares what they hold at chosen moments,
 * such as the ship's place, angle and exhaust, the camera and the child lists, with expected
 * values. The fixture puts a scene on the stack and then runs frames until the scene's own clock
 * reaches a mark, so the checks are tied to scene time and not to a count of frames. Other parts,
 * such as the map's markers, an exhaust or the galaxy, are built as plain locals and read or
 * ticked directly. Scenes on the stack belong to it and may be gone after their end, so their
 * pointers are only good until then.
 */
#include <cmath>

#include "frontend/MenuFixture.h"

#include "appdata/Global.h"
#include "base/EffectSupport.h"
#include "core/MathConstants.h"
#include "core/ResourceManager.h"
#include "cutscenes/CutsceneIntro2.h"
#include "cutscenes/CutsceneIntro4.h"
#include "cutscenes/CutsceneIntro5.h"
#include "cutscenes/CutscenePlanetCaveArrive.h"
#include "cutscenes/CutscenePlanetCaveDone.h"
#include "cutscenes/CutscenePlanetMap.h"
#include "cutscenes/CutscenePlanetStormArrive.h"
#include "cutscenes/CutscenePlanetStormDone.h"
#include "cutscenes/CutscenePlanetWaterArrive.h"
#include "cutscenes/CutscenePlanetWaterDone.h"
#include "cutscenes/GalaxyBackdrop.h"
#include "cutscenes/GalaxyGlint.h"
#include "cutscenes/ShipPuppet.h"
#include "effects/SpaceshipExhaust.h"
#include "effects/SpeechBubble.h"
#include "media/Camera.h"
#include "media/SoundStream.h"
#include "widgets/NineSlicePanel.h"
#include "widgets/TextLabel.h"

namespace {

// Single scenes and their puppets on the screen stack, with the program's data.
class SceneParts : public MenuFixture {
protected:
    // The marks given to runUntil below (3.5, 8, 10.5, 12.5, 15.5) are whole multiples of this
    // step, and 0.25 has an exact binary form, so adding it up brings no rounding error.
    static constexpr double kStep = 0.25;

    // Sets deleteWhenFinished before showing, so the test never deletes the scene itself. The
    // returned pointer may be read only while the scene is still on the stack.
    template <class Scene>
    Scene* play(Scene* scene)
    {
        scene->deleteWhenFinished = true;
        return show(scene);
    }

    // Frames until the scene's time has passed the seconds.
    void runUntil(const Context* scene, double seconds)
    {
        // The clock is read from the scene before each frame, so the mark must lie before the
        // scene's end. A mark already reached runs no frame.
        while (scene->time < seconds) {
            frame(kStep);
        }
    }

    // Each artifact planet's departure opens where its arrival's glide ended: the ship at the same point, facing the
    // same way with its exhaust low, and the camera at the same place. The arrival keeps the music that plays; the
    // departure brings the theme.
    template <class Arrival, class Departure>
    void expectTheDepartureStartsWhereTheArrivalGlidedTo(float facing)
    {
        auto* arrival = play(new Arrival);
        EXPECT_EQ(arrival->music, nullptr);
        runUntil(arrival, 10.5);
        const ShipPuppet& arrived = *arrival->mainPuppet;
        EXPECT_NEAR(arrived.exhaustPower.value, 0.25f, 0.001f);
        // The departure is never shown or ticked: what is compared is the state its constructor
        // leaves, which is what the viewer sees first.
        const Departure departure;
        const ShipPuppet& leaving = *departure.mainPuppet;
        EXPECT_LT((leaving.place.value - arrived.place.value).length(), 0.01f);
        EXPECT_FLOAT_EQ(arrived.angle.value, facing);
        EXPECT_FLOAT_EQ(leaving.angle.value, facing);
        EXPECT_FLOAT_EQ(leaving.exhaustPower.value, 0.25f);
        EXPECT_NEAR(departure.camera->position.x, arrival->camera->position.x, 0.01f);
        EXPECT_EQ(departure.music, FIND_RESOURCE(SoundStream, u"musicTheme"));
        // Ends the arrival and gives the stack a frame to drop it before the next planet's pair is
        // played. The references into the arrival must not be used after this.
        arrival->finished = true;
        frame();
    }
};

int32_t countMarkers(const CutscenePlanetMap& map)
{
    int32_t markers = 0;
    for (BasicLink* link = map.actorLayer->firstChild; link; link = link->next) {
        // Children are chained as BasicLink, so each is first taken to VyrBase, from where
        // dynamic_cast can ask for its real type. A child that is no Renderable gives null, and
        // the && then keeps its skin from being read.
        const auto* sprite = dynamic_cast<const Renderable*>(static_cast<VyrBase*>(link));
        markers += sprite && sprite->pSkin == findFrame(u"mapMarker:0") ? 1 : 0;
    }
    return markers;
}

TEST_F(SceneParts, TheMapMarksAndNamesTheStopsUpToTheLegsEnd)
{
    // The stops do not simply grow with the step: step 2 shows 3 like step 1, and step 8 shows 5
    // like step 5. A rule of step + 2 would fit the first two rows and fail at step 2 with 4.
    const struct {
        int32_t step;
        int32_t stops;
    } cases[] = {{0, 2}, {1, 3}, {2, 3}, {5, 5}, {8, 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.step);
        CutscenePlanetMap map(c.step, nullptr);
        EXPECT_EQ(countMarkers(map), c.stops);
        int32_t names = 0;
        // The names are direct children of the map, while the markers counted above hang in its
        // actor layer, so the two need separate walks.
        for (BasicLink* link = map.firstChild; link; link = link->next) {
            names += dynamic_cast<TextLabel*>(static_cast<VyrBase*>(link)) ? 1 : 0;
        }
        EXPECT_EQ(names, c.stops);
    }
}

TEST_F(SceneParts, TheMapShipWaitsFourSecondsThenTravelsEightFacingAlongTheRoute)
{
    auto* map = play(new CutscenePlanetMap(1, nullptr));
    const ShipPuppet& ship = *map->mainPuppet;
    float heading = 0;
    // Half a second before the ship sets off. 186 and 559 are the progress values of this leg's
    // two stops on the route path.
    runUntil(map, 3.5);
    EXPECT_LT((ship.place.value - map->routePath.evaluate(186, &heading)).length(), 0.01f) << "still at the stop";
    EXPECT_FLOAT_EQ(ship.exhaustPower.value, 0.25f);
    // The middle of the journey: 4 s of waiting plus half of the 8 s of travel. The point is then
    // looked up by the map's own progress, so the check holds for whatever easing the progress
    // follows.
    runUntil(map, 8);
    EXPECT_NEAR(ship.exhaustPower.value, 1.0f, 0.05f) << "full thrust half-way";
    const V3 halfWay = map->routePath.evaluate(map->routeProgress.value, &heading);
    EXPECT_LT((ship.place.value - halfWay).length(), 0.01f);
    // Both angles are wrapped first, so that a whole turn between them does not count as a
    // difference.
    EXPECT_NEAR(InterpolatedValue::wrapAngle(ship.angle.value), InterpolatedValue::wrapAngle(heading), 0.01f);
    runUntil(map, 12.5);
    EXPECT_LT((ship.place.value - map->routePath.evaluate(559, &heading)).length(), 0.01f) << "at the next stop";
    EXPECT_FLOAT_EQ(ship.exhaustPower.value, 0.25f);
    runUntil(map, 15.5);
    EXPECT_EQ(manager->topScreen, map);
    // Each of its three state changes may come a step late.
    for (int i = 0; i < 5 && manager->topScreen == map; ++i) {
        // Two steps lead from 15.5 s to 16 s and three more leave room for the late state changes,
        // which makes the five of the loop.
        frame(kStep);
    }
    // Only the address is compared, since the map may have been deleted by now.
    EXPECT_NE(manager->topScreen, map) << "the map ends at 16 s";
}

TEST_F(SceneParts, TheShipLooksNarrowerSideOnAndSpeaksTowardsItsSideInsideTheView)
{
    auto* scene = play(new CutsceneIntro2);
    ShipPuppet& ship = *scene->mainPuppet;
    // The angle is set directly; the frame that follows lets the ship work out its scale from it.
    ship.angle.setValue(kPi / 2);
    frame(kStep);
    EXPECT_NEAR(ship.scale.x, 0.85f, 0.001f);
    ship.angle.setValue(kPi);
    frame(kStep);
    EXPECT_NEAR(ship.scale.x, 1.0f, 0.001f);

    const Camera::Rect view = scene->camera->getVisibleRect(0);
    std::u16string longText;
    for (int i = 0; i < 60; ++i) {
        longText += u"go on ";
    }
    // Near the edge the text is wrapped to the room left inside a margin of 5; the frame adds its padding.
    constexpr float kRoom = 100 - 20 - 5;
    // The panel may thus be at most 75 + 20 = 95 wide, less than the 100 between the ship and the
    // edge.
    constexpr float kPadding = 20;
    for (bool side : {false, true}) {
        SCOPED_TRACE(side);
        ship.setPosition(side ? view.left + 100 : view.right - 100, 0, 0);
        frame(kStep);
        scene->say(side, longText, 3);
        // A bubble just spoken is the last child of the actor layer; the one from the round before
        // may still be there ahead of it.
        auto* bubble = static_cast<SpeechBubble*>(static_cast<VyrBase*>(scene->actorLayer->lastChild));
        EXPECT_EQ(ship.bubbleLink.get(), bubble);
        EXPECT_EQ(bubble->scale.x, side ? -1.0f : 1.0f) << "the bubble opens towards its side";
        EXPECT_LE(bubble->panel()->width, kRoom + kPadding);
    }
}

TEST_F(SceneParts, AnExhaustLetsItsPuffsGoOnlyFromTheFirstDetailLevelOn)
{
    const int32_t before = global->gameConfiguration.get(GameConfiguration::Option::Detail);
    for (const int32_t detail : {0, 1}) {
        SCOPED_TRACE(detail);
        global->gameConfiguration.set(GameConfiguration::Option::Detail, detail);
        // Built after the option is set and anew for each level, so no puff of the other level is
        // counted.
        SpaceshipExhaust exhaust;
        // A second is enough for every puff to start its first flight.
        for (int i = 1; i <= 64; ++i) {
            exhaust.tick(i / 64.0, 1 / 64.0);
        }
        int32_t shown = 0;
        for (const ExhaustParticle& puff : exhaust.particles) {
            shown += puff.bHidden ? 0 : 1;
        }
        EXPECT_EQ(shown, detail == 0 ? 0 : SpaceshipExhaust::kParticles) << "the two flames alone at the lowest detail";
        EXPECT_FALSE(exhaust.flameA.bHidden || exhaust.flameB.bHidden);
    }
    // The configuration is shared with other tests. The checks above are all EXPECT, which do not
    // return on failure, so this line is still reached.
    global->gameConfiguration.set(GameConfiguration::Option::Detail, before);
}

// The pilot speaks with the ship at the top of the view: the bubble is lowered to stay whole inside it.
TEST_F(SceneParts, TheShipsBubbleStaysBelowTheTopOfTheView)
{
    auto* scene = play(new CutsceneIntro2);
    ShipPuppet& ship = *scene->mainPuppet;
    const Camera::Rect view = scene->camera->getVisibleRect(0);
    // Heights grow upwards, so this is 10 below the upper edge and leaves no room for a bubble
    // above the ship.
    ship.setPosition(view.left + 40, view.top - 10, 0);
    frame(kStep);
    scene->say(false, u"I hope my ship is waterproof.", 3);
    frame(kStep);
    auto* bubble = static_cast<SpeechBubble*>(ship.bubbleLink.get());
    ASSERT_NE(bubble, nullptr);
    EXPECT_LE(bubble->position.y + bubble->panel()->height, view.top + 0.5f);
}

// The earth rises from below the view with its centre just under the lower edge, whatever point its picture hangs
// from, so that the sun and the ring over it stand clear above it.
TEST_F(SceneParts, EachPlanetsDepartureStartsWhereItsArrivalsGlideEnded)
{
    {
        SCOPED_TRACE("water");
        expectTheDepartureStartsWhereTheArrivalGlidedTo<CutscenePlanetWaterArrive, CutscenePlanetWaterDone>(0);
    }
    {
        SCOPED_TRACE("cave");
        expectTheDepartureStartsWhereTheArrivalGlidedTo<CutscenePlanetCaveArrive, CutscenePlanetCaveDone>(kPi);
    }
    {
        SCOPED_TRACE("storm");
        expectTheDepartureStartsWhereTheArrivalGlidedTo<CutscenePlanetStormArrive, CutscenePlanetStormDone>(kPi);
    }
}

TEST_F(SceneParts, TheEarthRisesWithItsCentreJustBelowTheView)
{
    auto* scene = play(new CutsceneIntro5);
    frame(kStep);
    const Renderable& earth = *scene->earth;
    // The position is where the picture's origin lies, so taking off the origin and adding the
    // centre gives the centre's height. At -300 with an origin of 10 and a centre of 50 that is
    // -260.
    const float centre = earth.position.y - earth.pSkin->origin.y + earth.pSkin->center.y;
    // The edge is taken at the earth's own depth, as the visible part of the world depends on it.
    EXPECT_NEAR(centre, scene->camera->getVisibleRect(earth.position.z).bottom - 4, 0.01f);
}

TEST_F(SceneParts, TheBattleshipThrowsOneBatchOfFeathersPerFrameHoweverLongTheFrame)
{
    auto* scene = play(new CutsceneIntro4);
    frame(0.5);
    EXPECT_EQ(scene->featherLayer->countChildren(), 0) << "nothing before 1 s";
    int32_t thrown = 0;
    for (int i = 0; i < 4; ++i) {
        frame(0.5);
        // Counts the new feathers as the growth of the layer, which relies on none of the earlier
        // ones leaving it during these frames.
        const int32_t batch = scene->featherLayer->countChildren() - thrown;
        thrown += batch;
        EXPECT_LE(batch, 4) << "one batch at the most";
        const double pause = scene->nextFeatherTime - scene->time;
        EXPECT_TRUE(batch == 0 || (pause >= 0.1 && pause <= 0.5)) << "the pause counts from the frame's time";
    }
    // Without this, a scene that never throws would pass all the checks in the loop.
    EXPECT_GT(thrown, 0);
}

TEST_F(SceneParts, TheGalaxyTwinklesFromItsSecondTickAndEachGlintLivesByItsRate)
{
    GalaxyBackdrop galaxy;
    galaxy.tick(0.05, 0.05);
    EXPECT_EQ(galaxy.countChildren(), 1) << "the first tick only schedules";
    // The next glint is due 0.1 to 0.5 s after the tick's time of 0.05. The one child already
    // there is not a glint, so a count of 2 below means one glint.
    EXPECT_GE(galaxy.nextGlintTime, 0.15);
    EXPECT_LE(galaxy.nextGlintTime, 0.55);
    galaxy.tick(galaxy.nextGlintTime + 0.01, 0.01);
    EXPECT_EQ(galaxy.countChildren(), 2);

    GalaxyGlint glint(100, 50, 0);
    // A rate of 1 gives a life of one second: half of it is over at 0.5 and all of it at 1.0.
    glint.rate = 1.0f;
    glint.tick(0.5, 0.5);
    EXPECT_FALSE(glint.bPendingDelete);
    EXPECT_NEAR(glint.scale.x, 1.0f, 0.001f) << "fully grown half-way";
    // A decoration: fully grown, it still has no bounds (which picking would test).
    EXPECT_EQ(glint.boundsRadius, 0.0f);
    EXPECT_EQ(glint.boundsCenter, V3());
    glint.tick(1.0, 0.5);
    EXPECT_TRUE(glint.bPendingDelete);
}

}  // namespace
