/*
 * Feeds a departure scene's lines, ending and placements to CutscenePlanet and then sets the
 * music. The planet's picture and place repeat those of the water arrival, so a change to one
 * belongs in both.
 */
#include "cutscenes/CutscenePlanetWaterDone.h"

#include "core/ResourceManager.h"
#include "language/TextIds.h"
#include "media/SoundStream.h"

namespace {

using S = Cutscene::Speaker;
constexpr Cutscene::Line kPlanetWaterDoneLines[] = {
    {1.1, S::ShipLeft, TXT_CUTSCENEPLANETWATERDONE1, 2}, {3.1, S::Caption, TXT_CUTSCENEPLANETWATERDONE2, 4},
    {7.1, S::ShipLeft, TXT_CUTSCENEPLANETWATERDONE3, 3}, {10.1, S::Caption, TXT_CUTSCENEPLANETWATERDONE4, 4},
    {14.1, S::Caption, TXT_CUTSCENEPLANETWATERDONE5, 3}, {17.1, S::ShipLeft, TXT_CUTSCENEPLANETWATERDONE6, 4},
    {21.1, S::Caption, TXT_CUTSCENEPLANETWATERDONE7, 4}, {25.1, S::ShipLeft, TXT_CUTSCENEPLANETWATERDONE8, 4},
    {29.1, S::Caption, TXT_CUTSCENEPLANETWATERDONE9, 3},
};
constexpr Cutscene::Ending kPlanetWaterDoneEnding{34.1, 36.1, true};

}  // namespace

// The 31.1 falls 2 s after the last line starts and 3 s before the ending at 34.1, so the three
// times move together.
CutscenePlanetWaterDone::CutscenePlanetWaterDone()
    : CutscenePlanet({true, V3(-2 * halfW(), -halfH(), 0), u"planets:0", V3(partW(4), partH(4), 0), V3(0, -partH(8), 0),
                      0, 0.25f, partW(8)},
                     {kPlanetWaterDoneLines, kPlanetWaterDoneEnding, false, V3(), 0, 31.1, V3(3 * halfW(), 0, 0), 0})
{
    // The base constructor is already done here, so this music replaces any it set.
    music = FIND_RESOURCE(SoundStream, u"musicTheme");
}
