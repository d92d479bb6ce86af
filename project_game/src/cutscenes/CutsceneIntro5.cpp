/*
 * Darkens the earth step by step while the crew talks, then turns the ship and sends it off. The
 * earth's colour follows the clock on each tick, while the ship's turn and dash are started once
 * at their moments and run by themselves.
 */
#include "cutscenes/CutsceneIntro5.h"

#include "core/Color.h"
#include "core/LerpFunctions.h"
#include "cutscenes/ShipPuppet.h"
#include "language/TextIds.h"

namespace {

using S = Cutscene::Speaker;
constexpr Cutscene::Line kIntro5Lines[] = {
    {2, S::Caption, TXT_CUTSCENEINTRO5X1, 4},  {7, S::ShipLeft, TXT_CUTSCENEINTRO5X2, 4},
    {12, S::Caption, TXT_CUTSCENEINTRO5X3, 4}, {17, S::ShipLeft, TXT_CUTSCENEINTRO5X4, 2},
    {21, S::Caption, TXT_CUTSCENEINTRO5X5, 4}, {26, S::ShipLeft, TXT_CUTSCENEINTRO5X6, 4},
};
constexpr Cutscene::Ending kIntro5Ending{29, 31, true};
// The earth darkens from 1 s to 35 s.
constexpr float kEarthDarkFrom = 1;
// This lies beyond the ending at 31 s, so the earth gets dim but not fully black; at 18 s it is
// halfway.
constexpr float kEarthDarkTo = 35;
// Almost turned round: the ship faces back towards the earth at a slant.
constexpr float kTurnedAway = 3.0787609f;

}  // namespace

CutsceneIntro5::CutsceneIntro5()
{
    addStarfield();
    addSun(V3(), 1.5f, 2.0f);
    ring = addRing(2.0f, 0xff000000);
    earth = addEarth();
    // The same spot at which the flight back in CutsceneIntro2 ends, so the two must change
    // together.
    addShip(V3(halfW() - 75, 50, 0), 0, 0.25f);
}

void CutsceneIntro5::tickContents(double now, double dt)
{
    earth->color =
        lerpColor(0xffffffff, 0xff000000, inverseLerpClamped(kEarthDarkFrom, kEarthDarkTo, static_cast<float>(now)));
    playLines(kIntro5Lines, now, dt);
    if (crosses(now, dt, 17)) {
        steer(mainPuppet->angle, InterpolationCurve::SineInOut, 1.0f, kTurnedAway);
    }
    if (crosses(now, dt, 26)) {
        throttle(1.0f, 1.0f);
        // Four seconds from 26 s bring the ship to its goal at 30 s, within the ending.
        mainPuppet->moveTo(0, 100, 0, InterpolationCurve::QuadIn, 4);
        steer(mainPuppet->scaleValue, InterpolationCurve::QuadIn, 0.25f, 0.5f);
    }
    playEnding(kIntro5Ending, now, dt);
    Cutscene::tickContents(now, dt);
}
