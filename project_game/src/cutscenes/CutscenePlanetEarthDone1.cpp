/*
 * Starts up the giant fan in front of the earth, in stages: the music goes out at 19.1 s, the
 * starting sound follows at 20.1 s, the blades at 22.1 s and the opacity at 30.1 s. The stage
 * matches the one on which CutscenePlanetEarthArrive leaves the ship and the camera.
 */
#include "cutscenes/CutscenePlanetEarthDone1.h"

#include "core/ResourceManager.h"
#include "cutscenes/CutscenePlanetEarthArrive.h"
#include "language/TextIds.h"
#include "media/Sound.h"
#include "media/SoundStream.h"

namespace {

using S = Cutscene::Speaker;
constexpr Cutscene::Line kPlanetEarthDone1Lines[] = {
    {3.1, S::ShipLeft, TXT_CUTSCENEPLANETEARTHDONE1X1, 4},
    {7.1, S::Caption, TXT_CUTSCENEPLANETEARTHDONE1X2, 4},
    {14.1, S::ShipLeft, TXT_CUTSCENEPLANETEARTHDONE1X3, 3},
    {17.1, S::Caption, TXT_CUTSCENEPLANETEARTHDONE1X4, 2},
};
constexpr Cutscene::Ending kPlanetEarthDone1Ending{40.1, 41.1, true};

}  // namespace

CutscenePlanetEarthDone1::CutscenePlanetEarthDone1()
{
    music = FIND_RESOURCE(SoundStream, u"musicTheme");
    CutscenePlanetEarthArrive::addEclipsedSky(*this);
    fan = std::make_unique<EarthFan>(actorLayer, partW(4), partH(8));
    addShip(V3(0, -partH(8), 0), 0, 0.25f);
    placeCamera(partW(8));
}

void CutscenePlanetEarthDone1::tickContents(double now, double dt)
{
    fan->spin(now, dt);
    playLines(kPlanetEarthDone1Lines, now, dt);
    if (crosses(now, dt, 19.1)) {
        musicOut();
    }
    if (crosses(now, dt, 20.1)) {
        fanSound.play(FIND_RESOURCE(Sound, u"fanStart"), 0, 0, 0, 1.0f, 1.0f, 0);
    }
    if (crosses(now, dt, 22.1)) {
        fan->speed.setTarget(1.0f, 0);
    }
    if (crosses(now, dt, 30.1)) {
        fan->opacity.setTarget(1.0f, 0);
    }
    playEnding(kPlanetEarthDone1Ending, now, dt);
    Cutscene::tickContents(now, dt);
    // Comes after the base class tick so that the fan works from the positions that tick leaves
    // behind; spin, in contrast, opens the tick.
    fan->follow();
}
