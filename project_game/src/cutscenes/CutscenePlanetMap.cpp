/*
 * Turns one number, the distance travelled along a closed curve, into the whole map picture. The
 * constructor builds the curve and the table of stop distances, aims the progress value from one
 * stop to the next and places the markers, ship and names. Timed states then decide when that
 * value may advance and when the scene ends. Each tick reads the value once and derives the
 * ribbon's length and the ship's place, heading and flame from it, so these stay in step.
 */
#include "cutscenes/CutscenePlanetMap.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "appdata/Global.h"
#include "base/EffectSupport.h"
#include "cutscenes/MapRouteStrip.h"
#include "cutscenes/ShipPuppet.h"
#include "language/TextIds.h"
#include "media/Language.h"
#include "widgets/TextLabel.h"

namespace {

struct RoutePoint {
    float x, y, handleX, handleY;
};
// The route round the solar system; it closes on itself.
constexpr RoutePoint kRoute[] = {
    {-230, -137, -56, 60}, {-112, -39, 42, 6},  {8, -62, 21, -34},     {121, -61, 33, -33}, {243, -76, 57, 83},
    {250, 75, -21, 44},    {291, 134, 36, -48}, {169, 97, -49, 30},    {54, 119, -30, 46},  {-100, 194, -49, -46},
    {-255, 111, 13, -74},  {-128, -6, 49, -42}, {-230, -137, -56, 60},
};
// The distances of the stops along the route; the last three are its end.
constexpr float kStopDistances[] = {0, 186, 559, 559, 876, 876, 1604, 1604, 1778};
// The stops that are marked on the map, each with the planet whose chapter the ship arrives there for: home,
// where the route starts and closes (earth), and the planets where the story halts. The campaign's planets are
// numbered from the two played before the first map, so stop k is planet k + 1.
struct MarkedStop {
    int32_t stop;
    int32_t planet;
};
constexpr int32_t kEarth = 10;
constexpr MarkedStop kMarkedStops[] = {{0, kEarth}, {1, 2}, {2, 3}, {4, 5}, {6, 7}};
constexpr UColor kStopColour = 0xffffcc00;
constexpr int32_t kLabelAlignment = 0x24;
constexpr float kLabelRise = 10;
constexpr float kShipScale = 0.75f;
constexpr double kWaitSeconds = 4;
constexpr double kTravelAndRestSeconds = 10;
constexpr double kMapFadeSeconds = 2;

enum MapState : int32_t { STATE_WAIT = 0, STATE_TRAVEL = 1, STATE_FADE = 2, STATE_DONE = 3 };

}  // namespace

CutscenePlanetMap::CutscenePlanetMap(int32_t step, SoundStream* stream) : Cutscene(GalaxyForm{})
{
    music = stream;
    // The route has to come first: the progress value below needs the distances, and markStops
    // needs the curve.
    buildRoute();
    // Neighbouring stops may share a distance: step 1 travels from 186 to 559, but step 2 goes
    // from 559 to 559, so the ship stays where it is. The step must leave room for step + 1 in the
    // table.
    routeProgress.setValue(distances[static_cast<size_t>(step)]);
    routeProgress.setTarget(distances[static_cast<size_t>(step) + 1], 0);
    ribbon = new MapRouteStrip;
    actorLayer->addChild(ribbon);
    markStops(step);
    gotoState(STATE_TRAVEL, kWaitSeconds);
}

void CutscenePlanetMap::buildRoute()
{
    for (const RoutePoint& p : kRoute) {
        routePath.addPoint(V3(p.x, p.y, 0), V3(p.handleX, p.handleY, 0));
    }
    // Stops without a listed distance keep the full length of the curve, so the steps after the
    // list rest at the route's end.
    distances.fill(routePath.totalLength);
    std::copy(std::begin(kStopDistances), std::end(kStopDistances), distances.begin());
}

void CutscenePlanetMap::markStops(int32_t step)
{
    std::vector<MarkedStop> shown;
    for (const MarkedStop& marked : kMarkedStops) {
        // The destination counts as reached from the start: step 0 already shows stops 0 and 1.
        // Step 2 heads for stop 3, which has no mark of its own but lies at the same distance as
        // stop 2.
        if (marked.stop <= step + 1) {
            shown.push_back(marked);
        }
    }
    float heading = 0;
    for (const MarkedStop& marked : shown) {
        auto* marker = new Renderable;
        marker->setSkin(findFrame(u"mapMarker:0"));
        marker->color = kStopColour;
        marker->setPosition(routePath.evaluate(distances[static_cast<size_t>(marked.stop)], &heading));
        actorLayer->addChild(marker);
    }
    addShip(routePath.evaluate(routeProgress.value, &heading), heading, 1.0f)->scaleValue.setValue(kShipScale);
    for (const MarkedStop& marked : shown) {
        const V3 p = routePath.evaluate(distances[static_cast<size_t>(marked.stop)], &heading);
        // Truncating puts the label on whole units. The name is found by adding the planet's
        // number to the first text id, so the name ids must stay consecutive.
        auto* label = new TextLabel(std::trunc(p.x), std::trunc(p.y) + kLabelRise, p.z,
                                    languageText(TXT_PLANETNAME0 + marked.planet), global->fontSmall, kStopColour);
        label->alignment = kLabelAlignment;
        label->shadowed = false;
        addChild(label);
    }
}

// Each state books the next one with its delay: the travel state starts at 4 s, the fade at 14 s
// and the end at 16 s. The travel state outlasts the 8 s journey by 2 s, which is the rest at the
// stop.
void CutscenePlanetMap::onStateChange()
{
    if (state == STATE_TRAVEL) {
        gotoState(STATE_FADE, kTravelAndRestSeconds);
    } else if (state == STATE_FADE) {
        fadeToBlack();
        gotoState(STATE_DONE, kMapFadeSeconds);
    } else if (state == STATE_DONE) {
        finished = true;
    }
}

void CutscenePlanetMap::tickContents(double now, double dt)
{
    // Progress stands still outside the travel state, which keeps the ship parked during the first
    // wait.
    if (state == STATE_TRAVEL) {
        routeProgress.tick(now, dt);
    }
    const float distance = routeProgress.value;
    ribbon->build(routePath, distance);
    float heading = 0;
    const V3 at = routePath.evaluate(distance, &heading);
    // These only set the puppet's values; ShipPuppet::tick copies them into its position and
    // rotation.
    mainPuppet->setPosition(at.x, at.y, at.z);
    mainPuppet->angle.setValue(heading);
    const float p = std::clamp(routeProgress.progress, 0.0f, 1.0f);
    mainPuppet->exhaustPower.setValue(
        InterpolatedValue::interpolate(InterpolationCurve::QuadThereAndBack, 0.25f, 1.0f, p));
    Cutscene::tickContents(now, dt);
}
