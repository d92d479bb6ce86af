/*
 * Supplies the layout, lines and moments for the arrival at the cave planet; CutscenePlanet does
 * all the playing.
 */
#include "cutscenes/CutscenePlanetCaveArrive.h"

#include "core/MathConstants.h"
#include "language/TextIds.h"

namespace {

using S = Cutscene::Speaker;
constexpr Cutscene::Line kPlanetCaveArriveLines[] = {
    {9.1, S::ShipRight, TXT_CUTSCENEPLANETCAVEARRIVE1, 3},  {12.1, S::Caption, TXT_CUTSCENEPLANETCAVEARRIVE2, 8},
    {20.1, S::Caption, TXT_CUTSCENEPLANETCAVEARRIVE3, 8},   {28.1, S::Caption, TXT_CUTSCENEPLANETCAVEARRIVE4, 5},
    {36.1, S::Caption, TXT_CUTSCENEPLANETCAVEARRIVE5, 3},   {39.1, S::Caption, TXT_CUTSCENEPLANETCAVEARRIVE6, 5},
    {45.1, S::ShipRight, TXT_CUTSCENEPLANETCAVEARRIVE7, 5}, {51.1, S::Caption, TXT_CUTSCENEPLANETCAVEARRIVE8, 3},
    {54.1, S::Caption, TXT_CUTSCENEPLANETCAVEARRIVE9, 3},
};
constexpr Cutscene::Ending kPlanetCaveArriveEnding{57.1, 59.1, true};

}  // namespace

// The ship starts facing left (kPi) and dives at 9/8 kPi, 22.5 degrees further round, which points
// it down and left towards the planet. The exit moment 54.1 is also that of the last caption, so
// moving one means moving the other.
CutscenePlanetCaveArrive::CutscenePlanetCaveArrive()
    : CutscenePlanet({true, V3(-1.5f * halfW(), halfH(), 0), u"planets:1", V3(-partW(4), -partH(4), 0),
                      V3(3 * halfW(), -50, 0), kPi, 1.0f, 2 * halfW()},
                     {kPlanetCaveArriveLines, kPlanetCaveArriveEnding, true, V3(0, partH(8), 0), -partW(8), 54.1,
                      V3(-partW(4), 0, 0), 9 * kPi / 8})
{}
