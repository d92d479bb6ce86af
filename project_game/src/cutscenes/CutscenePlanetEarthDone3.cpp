/*
 * Opens with the fan at full speed and winds it down while the crew celebrates. The planet starts
 * to drift at 18.1 s, the music goes out at 21.1 s, the fan's sound and opacity change at 28.1 s,
 * and its speed is brought to zero from 34.1 s. As in CutscenePlanetEarthDone1, spin opens the
 * tick and follow closes it.
 */
#include "cutscenes/CutscenePlanetEarthDone3.h"

#include "core/ResourceManager.h"
#include "cutscenes/CutsceneActor.h"
#include "language/TextIds.h"
#include "media/Sound.h"
#include "media/SoundStream.h"

namespace {

using S = Cutscene::Speaker;
constexpr Cutscene::Line kPlanetEarthDone3Lines[] = {
    {3.1, S::ShipLeft, TXT_CUTSCENEPLANETEARTHDONE3X1, 3},  {6.1, S::Caption, TXT_CUTSCENEPLANETEARTHDONE3X2, 4},
    {12.1, S::ShipLeft, TXT_CUTSCENEPLANETEARTHDONE3X3, 3}, {18.1, S::ShipLeft, TXT_CUTSCENEPLANETEARTHDONE3X4, 3},
    {21.1, S::ShipLeft, TXT_CUTSCENEPLANETEARTHDONE3X5, 3}, {24.1, S::ShipLeft, TXT_CUTSCENEPLANETEARTHDONE3X6, 3},
    {27.1, S::Caption, TXT_CUTSCENEPLANETEARTHDONE3X7, 6},  {38.1, S::ShipLeft, TXT_CUTSCENEPLANETEARTHDONE3X8, 3},
    {45.1, S::Caption, TXT_CUTSCENEPLANETEARTHDONE3X9, 5},  {50.1, S::ShipLeft, TXT_CUTSCENEPLANETEARTHDONE3X10, 5},
    {55.1, S::Caption, TXT_CUTSCENEPLANETEARTHDONE3X11, 3}, {61.1, S::Caption, TXT_CUTSCENEPLANETEARTHDONE3X12, 3},
};
constexpr Cutscene::Ending kPlanetEarthDone3Ending{64.1, 65.1, true};
// The planet (and the fan with it) drifts 100 units to the right over 24 s.
constexpr float kDrift = 100;
constexpr double kDriftSeconds = 24;

}  // namespace

CutscenePlanetEarthDone3::CutscenePlanetEarthDone3()
{
    music = FIND_RESOURCE(SoundStream, u"musicWin");
    addStarfield();
    addSun(V3(-halfW(), halfH(), 0), 1.5f, 2.0f);
    fan = std::make_unique<EarthFan>(actorLayer, partW(4), partH(8));
    addShip(V3(0, -partH(8), 0), 0, 0.25f);
    placeCamera(partW(8));
    // Values are set directly, not as targets, so the fan is already running at the first tick
    // instead of starting up again.
    fan->speed.setValue(1.0f);
    fan->opacity.setValue(1.0f);
}

void CutscenePlanetEarthDone3::onActivate(bool firstTime)
{
    Cutscene::onActivate(firstTime);
    fanSound.play(FIND_RESOURCE(Sound, u"fanLoop"), 0, 0, 0, 1.0f, 1.0f, 0);
}

// Ends the loop and the opacity but leaves the speed alone; tickContents lowers that six seconds
// later. The stopping sound has a holder of its own, so it does not take over the one still in
// charge of the loop.
void CutscenePlanetEarthDone3::stopFan()
{
    fanSound.stop(1.0);
    stopSound.play(FIND_RESOURCE(Sound, u"fanStop"), 0, 0, 0, 1.0f, 1.0f, 0);
    fan->opacity.setTarget(0, 0);
}

void CutscenePlanetEarthDone3::tickContents(double now, double dt)
{
    fan->spin(now, dt);
    playLines(kPlanetEarthDone3Lines, now, dt);
    if (crosses(now, dt, 18.1)) {
        // The goal is taken from where the planet is now, so the drift is 100 units from any
        // start. It runs until 42.1 s, past the moment the fan is told to stop.
        const V3 at = fan->planet->position;
        fan->planet->moveTo(at.x + kDrift, at.y, at.z, InterpolationCurve::SineInOut, kDriftSeconds);
    }
    if (crosses(now, dt, 21.1)) {
        musicOut();
    }
    if (crosses(now, dt, 28.1)) {
        stopFan();
    }
    if (crosses(now, dt, 34.1)) {
        fan->speed.setTarget(0, 0);
    }
    playEnding(kPlanetEarthDone3Ending, now, dt);
    Cutscene::tickContents(now, dt);
    // Must stay behind the base class tick, since the planet is in motion here and the fan has to
    // go with it.
    fan->follow();
}
