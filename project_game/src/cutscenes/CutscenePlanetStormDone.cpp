/*
 * Hands a departure scene to CutscenePlanet as data, then picks the music. It uses the same planet
 * picture and placement as the storm arrival, so the two scenes match.
 */
#include "cutscenes/CutscenePlanetStormDone.h"

#include "core/MathConstants.h"
#include "core/ResourceManager.h"
#include "language/TextIds.h"
#include "media/SoundStream.h"

namespace {

using S = Cutscene::Speaker;
constexpr Cutscene::Line kPlanetStormDoneLines[] = {
    {1.1, S::ShipRight, TXT_CUTSCENEPLANETSTORMDONE1, 3}, {5.1, S::Caption, TXT_CUTSCENEPLANETSTORMDONE2, 3},
    {9.1, S::ShipRight, TXT_CUTSCENEPLANETSTORMDONE3, 5}, {15.1, S::Caption, TXT_CUTSCENEPLANETSTORMDONE4, 3},
    {17.1, S::Caption, TXT_CUTSCENEPLANETSTORMDONE5, 3},  {21.1, S::Caption, TXT_CUTSCENEPLANETSTORMDONE6, 5},
    {26.1, S::Caption, TXT_CUTSCENEPLANETSTORMDONE7, 5},  {31.1, S::ShipRight, TXT_CUTSCENEPLANETSTORMDONE8, 4},
};
constexpr Cutscene::Ending kPlanetStormDoneEnding{36.1, 38.1, true};

}  // namespace

// The 33.1 falls 2 s after the last line starts and 3 s before the ending at 36.1; move them
// together when the talk changes.
CutscenePlanetStormDone::CutscenePlanetStormDone()
    : CutscenePlanet({false, V3(), u"planets:2", V3(-partW(4), partH(8), 0), V3(0, -partH(8), 0), kPi, 0.25f,
                      -partW(8)},
                     {kPlanetStormDoneLines, kPlanetStormDoneEnding, false, V3(), 0, 33.1, V3(-3 * halfW(), 0, 0), 0})
{
    // Set after the base constructor has run, so this choice is the one that stays.
    music = FIND_RESOURCE(SoundStream, u"musicTheme");
}
