/*
 * Supplies the script and the placements of an arrival scene to CutscenePlanet, which gets
 * everything through its constructor. The placements are built from the view's size, not from
 * fixed coordinates, apart from a few plain numbers.
 */
#include "cutscenes/CutscenePlanetWaterArrive.h"

#include "core/MathConstants.h"
#include "language/TextIds.h"

namespace {

using S = Cutscene::Speaker;
constexpr Cutscene::Line kPlanetWaterArriveLines[] = {
    {9.1, S::ShipLeft, TXT_CUTSCENEPLANETWATERARRIVE1, 2},  {11.1, S::Caption, TXT_CUTSCENEPLANETWATERARRIVE2, 3},
    {14.1, S::Caption, TXT_CUTSCENEPLANETWATERARRIVE3, 6},  {22.1, S::Caption, TXT_CUTSCENEPLANETWATERARRIVE4, 5},
    {27.1, S::ShipLeft, TXT_CUTSCENEPLANETWATERARRIVE5, 4}, {31.1, S::Caption, TXT_CUTSCENEPLANETWATERARRIVE6, 4},
    {35.1, S::ShipLeft, TXT_CUTSCENEPLANETWATERARRIVE7, 3}, {38.1, S::Caption, TXT_CUTSCENEPLANETWATERARRIVE8, 6},
    {46.1, S::Caption, TXT_CUTSCENEPLANETWATERARRIVE9, 4},  {52.1, S::ShipLeft, TXT_CUTSCENEPLANETWATERARRIVE10, 4},
    {56.1, S::Caption, TXT_CUTSCENEPLANETWATERARRIVE11, 3},
};
constexpr Cutscene::Ending kPlanetWaterArriveEnding{61.1, 63.1, true};

}  // namespace

// The 58.1 falls 2 s after the last line starts and 3 s before the ending at 61.1. A longer talk
// means moving the table, this time and the ending together.
CutscenePlanetWaterArrive::CutscenePlanetWaterArrive()
    : CutscenePlanet({true, V3(-2 * halfW(), -halfH(), 0), u"planets:0", V3(partW(4), partH(4), 0),
                      V3(-3 * halfW(), 50, 0), 0, 1.0f, -2 * halfW()},
                     {kPlanetWaterArriveLines, kPlanetWaterArriveEnding, true, V3(0, -partH(8), 0), partW(8), 58.1,
                      V3(partW(4), 0, 0), kPi / 8})
{}
