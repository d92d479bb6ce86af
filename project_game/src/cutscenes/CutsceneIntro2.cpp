/*
 * Flies the ship and the camera out to a burger stand and back while a ring over the sun swells
 * and later shrinks. The constructor sets the stage, and tickContents starts each move at a fixed
 * moment and leaves it to run. Only the ring is computed anew from the clock, inside its two
 * windows. The closing pose of the ship is the one from which CutsceneIntro5 starts.
 */
#include "cutscenes/CutsceneIntro2.h"

#include "core/LerpFunctions.h"
#include "core/MathConstants.h"
#include "cutscenes/ShipPuppet.h"
#include "cutscenes/SpaceBurgerSprite.h"
#include "language/TextIds.h"
#include "widgets/RingPulse.h"

namespace {

using S = Cutscene::Speaker;
constexpr Cutscene::Line kIntro2Lines[] = {
    {5.1, S::Caption, TXT_CUTSCENEINTRO2X1, 3},    {14.1, S::Caption, TXT_CUTSCENEINTRO2X2, 5},
    {26.1, S::ShipLeft, TXT_CUTSCENEINTRO2X3, 4},  {30.1, S::ShipLeft, TXT_CUTSCENEINTRO2X4, 3},
    {33.1, S::ShipLeft, TXT_CUTSCENEINTRO2X5, 3},  {36.1, S::ShipLeft, TXT_CUTSCENEINTRO2X6, 3},
    {39.1, S::ShipLeft, TXT_CUTSCENEINTRO2X7, 4},  {45.1, S::Caption, TXT_CUTSCENEINTRO2X8, 3},
    {53.1, S::Caption, TXT_CUTSCENEINTRO2X9, 3},   {57.1, S::ShipLeft, TXT_CUTSCENEINTRO2X10, 2},
    {60.1, S::Caption, TXT_CUTSCENEINTRO2X11, 4},  {64.1, S::Caption, TXT_CUTSCENEINTRO2X12, 4},
    {68.1, S::ShipLeft, TXT_CUTSCENEINTRO2X13, 2}, {70.1, S::Caption, TXT_CUTSCENEINTRO2X14, 2},
    {72.1, S::ShipLeft, TXT_CUTSCENEINTRO2X15, 2}, {80.1, S::Caption, TXT_CUTSCENEINTRO2X16, 3},
    {83.1, S::Caption, TXT_CUTSCENEINTRO2X17, 3},
};
constexpr Cutscene::Ending kIntro2Ending{86.1, 87.1, true};
// The ring grows over the sun in one window and shrinks in the other.
constexpr float kRingGrowFrom = 49.1f;
constexpr float kRingGrowTo = 53.1f;
constexpr float kRingShrinkFrom = 75.1f;
constexpr float kRingShrinkTo = 79.1f;
constexpr float kRingLargest = 8;
constexpr float kRingShrink = 6;

// Fast at first, then slowing: halfway through a window it gives 0.75, so the growing ring is
// already at scale 6 of 8 at 51.1 s.
float ringEase(float t) { return 1 - (1 - t) * (1 - t); }

}  // namespace

CutsceneIntro2::CutsceneIntro2()
{
    addStarfield();
    addSun(V3(), 1.5f, 2.0f);
    ring = addRing(0, 0xff000000);
    addEarth();
    auto* burger = new SpaceBurgerSprite;
    burger->setPosition(V3(2.25f * halfW(), 0, 0));
    actorLayer->addChild(burger);
    addShip(V3(halfW(), 0, 0), 0, 1.0f);
    placeCamera(-halfW());
}

void CutsceneIntro2::tickContents(double now, double dt)
{
    const auto t = static_cast<float>(now);
    // Outside both windows the scale is left alone, so the ring stays near 8 from 53.1 s to 75.1 s
    // and near 2 (8 - 6) after 79.1 s.
    if (t >= kRingGrowFrom && t < kRingGrowTo) {
        ring->setScaleXY(kRingLargest * ringEase(inverseLerpClamped(kRingGrowFrom, kRingGrowTo, t)));
    } else if (t >= kRingShrinkFrom && t < kRingShrinkTo) {
        ring->setScaleXY(kRingLargest - kRingShrink * ringEase(inverseLerpClamped(kRingShrinkFrom, kRingShrinkTo, t)));
    }
    playLines(kIntro2Lines, now, dt);
    if (crosses(now, dt, 0.1)) {
        // Ship and camera share the 25 s, but the camera starts at -halfW() and has further to go.
        // Both are due at 25.1 s, one second before the first spoken ship line.
        mainPuppet->moveTo(2 * halfW() - 75, -50, 0, InterpolationCurve::SineOut, 25);
        moveCamera(2 * halfW(), 0, 0, InterpolationCurve::SineInOut, 25);
    }
    if (crosses(now, dt, 22.1)) {
        throttle(0.25f, 0.25f);
    }
    if (crosses(now, dt, 72.1)) {
        steer(mainPuppet->angle, InterpolationCurve::SineInOut, 0.5f, kPi);
    }
    // The way back begins with the ring's shrinking, three seconds after the ship began to turn,
    // and takes 10 s, so it is over at 85.1 s, before the ending at 86.1 s.
    if (crosses(now, dt, 75.1)) {
        throttle(1.0f, 0.25f);
        mainPuppet->moveTo(halfW() - 75, 50, 0, InterpolationCurve::SineInOut, 10);
        moveCamera(0, 0, 0, InterpolationCurve::SineInOut, 10);
    }
    playEnding(kIntro2Ending, now, dt);
    Cutscene::tickContents(now, dt);
}
