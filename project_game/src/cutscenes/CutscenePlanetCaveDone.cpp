/*
 * Supplies the layout, lines and moments for leaving the cave planet, and picks the music on top
 * of what CutscenePlanet sets up.
 */
#include "cutscenes/CutscenePlanetCaveDone.h"

#include "core/MathConstants.h"
#include "core/ResourceManager.h"
#include "language/TextIds.h"
#include "media/SoundStream.h"

namespace {

using S = Cutscene::Speaker;
constexpr Cutscene::Line kPlanetCaveDoneLines[] = {
    {1.1, S::ShipRight, TXT_CUTSCENEPLANETCAVEDONE1, 3}, {4.1, S::Caption, TXT_CUTSCENEPLANETCAVEDONE2, 3},
    {7.1, S::ShipRight, TXT_CUTSCENEPLANETCAVEDONE3, 6}, {13.1, S::ShipRight, TXT_CUTSCENEPLANETCAVEDONE4, 3},
    {17.1, S::Caption, TXT_CUTSCENEPLANETCAVEDONE5, 9},  {29.1, S::ShipRight, TXT_CUTSCENEPLANETCAVEDONE6, 3},
    {33.1, S::Caption, TXT_CUTSCENEPLANETCAVEDONE7, 3},  {36.1, S::ShipRight, TXT_CUTSCENEPLANETCAVEDONE8, 4},
    {40.1, S::Caption, TXT_CUTSCENEPLANETCAVEDONE9, 3},
};
constexpr Cutscene::Ending kPlanetCaveDoneEnding{45.1, 47.1, true};

}  // namespace

// Ship position, angle, exhaust and camera repeat the values the arrival scene glides and
// throttles to, so a change there belongs here too. The zeros for the glide, the camera goal and
// the dive angle have no effect, since a departure does not read them.
CutscenePlanetCaveDone::CutscenePlanetCaveDone()
    : CutscenePlanet({true, V3(-1.5f * halfW(), halfH(), 0), u"planets:1", V3(-partW(4), -partH(4), 0),
                      V3(0, partH(8), 0), kPi, 0.25f, -partW(8)},
                     {kPlanetCaveDoneLines, kPlanetCaveDoneEnding, false, V3(), 0, 42.1, V3(-3 * halfW(), 0, 0), 0})
{
    music = FIND_RESOURCE(SoundStream, u"musicTheme");
}
