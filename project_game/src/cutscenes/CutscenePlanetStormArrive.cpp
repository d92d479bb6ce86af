/*
 * Describes an arrival scene purely as data: a table of timed lines, the ending times and the
 * placements go to the CutscenePlanet constructor, and no code runs here afterwards.
 */
#include "cutscenes/CutscenePlanetStormArrive.h"

#include "core/MathConstants.h"
#include "language/TextIds.h"

namespace {

using S = Cutscene::Speaker;
// A line's start plus its last number often gives the next start: 9.1 and 4 make 13.1.
constexpr Cutscene::Line kPlanetStormArriveLines[] = {
    {9.1, S::ShipRight, TXT_CUTSCENEPLANETSTORMARRIVE1, 4},  {13.1, S::Caption, TXT_CUTSCENEPLANETSTORMARRIVE2, 4},
    {17.1, S::Caption, TXT_CUTSCENEPLANETSTORMARRIVE3, 5},   {21.1, S::Caption, TXT_CUTSCENEPLANETSTORMARRIVE4, 7},
    {29.1, S::ShipRight, TXT_CUTSCENEPLANETSTORMARRIVE5, 3}, {32.1, S::Caption, TXT_CUTSCENEPLANETSTORMARRIVE6, 7},
    {39.1, S::Caption, TXT_CUTSCENEPLANETSTORMARRIVE7, 5},   {45.1, S::ShipRight, TXT_CUTSCENEPLANETSTORMARRIVE8, 4},
    {49.1, S::Caption, TXT_CUTSCENEPLANETSTORMARRIVE9, 3},
};
constexpr Cutscene::Ending kPlanetStormArriveEnding{52.1, 54.1, true};

}  // namespace

// The 49.1 is also the start of the last line and comes 3 s before the ending, so shift these
// times together.
CutscenePlanetStormArrive::CutscenePlanetStormArrive()
    : CutscenePlanet({false, V3(), u"planets:2", V3(-partW(4), partH(8), 0), V3(3 * halfW(), 50, 0), kPi, 1.0f,
                      2 * halfW()},
                     {kPlanetStormArriveLines, kPlanetStormArriveEnding, true, V3(0, -partH(8), 0), -partW(8), 49.1,
                      V3(-partW(4), 0, 0), 7 * kPi / 8})
{}
